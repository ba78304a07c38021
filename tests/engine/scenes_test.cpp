/*
 * Checks the engine's scene loading from outside: when a requested load takes effect, what
 * survives it, how objects are looked up, and how broken, cyclic or unreadable files are refused.
 * Tests either hand JSON text to the fixture's load(), or write files into a temporary folder and
 * replace engine_ with an engine whose scenes_dir is that folder. load_scene() leaves its work to
 * the next frame, while load_scene_now() has loaded or thrown by the time it returns. Refusals
 * arrive as engine::SceneError, and the tests compare part of its text, so the wording of those
 * messages is fixed here. Probe's journal and shared_count are static and outlive a scene, so
 * tests that read them reset them first.
 */
#include "Probe.h"

#include "engine/scene/SceneDocuments.h"
#include "engine/scene/SceneSwitch.h"
#include "engine/ui/Ui.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace testing_support;

namespace {

// Adds nothing to EngineFixture; it gives these tests their suite name and is the base of the
// parameterised fixtures below that work with files.
struct Scenes : EngineFixture {};

// Loads the test scene "x" whenever a probe updates, to show when the load takes effect.
const char* kLoader = R"({ "objects": [
    { "name": "a", "components": [ { "class": "Probe", "label": "a" } ] },
    { "name": "b", "components": [ { "class": "Probe", "label": "b" } ] }
]})";

// The request is made between two frames() calls. The scene keeps its old name until the next
// frame runs, and by the end of that frame the new one has replaced it.
TEST_F(Scenes, ALoadRequestedMidFrameHappensAfterTheFrame) {
    // mkdtemp writes the folder's real name over the X's, so this must be a writable array and not
    // a pointer to a literal.
    char dir[] = "/tmp/prankhouse-scenes-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the engine reads the file.
        std::ofstream(std::string(dir) + "/next.json")
            << R"({ "objects": [ { "name": "n", "components": [ { "class": "Probe", "label": "n" } ] } ] })";
    }
    engine::EngineConfig config;
    config.scenes_dir = dir;
    // scenes_dir is handed over at construction, so the fixture's engine is replaced rather than
    // adjusted. This has to come before load(), which would otherwise fill the engine being thrown
    // away.
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    load(kLoader);
    frames(1);
    // Drops what a and b logged while loading and in the first frame, so that the exact list below
    // covers only the second frame.
    Probe::journal.clear();

    engine_->load_scene("next"); // as a bound control would, between frames or in update
    EXPECT_EQ(engine_->scene().name(), "test");
    frames(1);
    EXPECT_EQ(engine_->scene().name(), "next");
    // ElementsAre allows no extra entries: a and b log nothing in this frame, and n goes through
    // awake, start and update within it.
    EXPECT_THAT(Probe::journal, ::testing::ElementsAre("n:awake@2", "n:start@2", "n:update@2"));
    std::filesystem::remove_all(dir);
}

TEST_F(Scenes, ClassLevelFieldsKeepTheirValuesAcrossLoads) {
    load(kLoader);
    // The field is static, so an earlier test in the same process may have left a value in it.
    Probe::shared_count = 0;
    probe("/a").bump(3);
    // The second load builds new probes under another scene name. The count stays 3 because it
    // belongs to the class and not to the probe that was bumped.
    load(kLoader, "again");
    EXPECT_EQ(Probe::shared_count, 3);
    // Only this explicit call puts the field back to its starting value; loading a scene does not.
    engine::classes().reset_statics();
    EXPECT_EQ(Probe::shared_count, 0);
}

// Two objects share a name and a tag: /x, inactive and first in the file, and /g/x, active.
// Returning the first match regardless of state would give /x and fail the first three checks.
TEST_F(Scenes, LookupFindsActiveObjectsByNameTagAndPath) {
    load(R"({ "objects": [
        { "name": "x", "tag": "t", "active": false },
        { "name": "g", "children": [ { "name": "x", "tag": "t" } ] } ]})");
    engine::Scene& s = engine_->scene();
    EXPECT_EQ(s.find("x"), s.at_path("/g/x"));
    EXPECT_EQ(s.find_with_tag("t"), s.at_path("/g/x"));
    // find_any accepts inactive objects but prefers an active one, even when the inactive one
    // comes earlier.
    EXPECT_EQ(s.find_any("x"), s.at_path("/g/x"));
    // Only the parent is switched off, which makes /g/x inactive as well. find("x") then has no
    // candidate left and gives null, while find_any falls back to the first inactive match, /x.
    // at_path ignores the active state throughout.
    s.at_path("/g")->set_active(false);
    EXPECT_EQ(s.find("x"), nullptr);
    EXPECT_EQ(s.find_any("x"), s.at_path("/x"));
    EXPECT_EQ(s.at_path("/g/nope"), nullptr);
}

// One row of the table below: "what" becomes the test's name, "json" is the whole scene text, and
// "message" is a part the error must contain.
struct BadScene {
    const char* what;
    const char* json;
    const char* message;
};

struct SceneValidationCase : EngineFixture, ::testing::WithParamInterface<BadScene> {};

TEST_P(SceneValidationCase, NamesTheFileObjectComponentAndField) {
    const BadScene& c = GetParam();
    try {
        // The scene name given here is where the "broken.json" in the expected messages comes
        // from; no such file is written.
        load(c.json, "broken");
        // FAIL records the failure and returns from the test, so it is not caught below. An
        // exception of another type is not caught either and fails the test too.
        FAIL() << "expected " << c.message;
    } catch (const engine::SceneError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message)) << e.what();
    }
}

// Most messages read file, object path, Class.field, problem. The number rows sit on different
// limits: 1e400 is past a double, so parsing itself fails; 1e39 fits a double but not a float,
// whose largest value is about 3.4e38; 4294967296 is 2 to the 32nd; and -2e5 is an ordinary number
// beyond the 100000 allowed for a position. The bracket row never closes its brackets, yet expects
// the depth error, so the limit of 200 must trip before the parser reaches the end of the text.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneValidationCase,
    ::testing::Values(
        BadScene{"syntax", R"({ "objects": [ )", "broken.json: parse error at line 1"},
        BadScene{"unknown class",
                 R"({ "objects": [ { "name": "a", "components": [ { "class": "Prob" } ] } ] })",
                 "broken.json: /a: Prob: unknown class"},
        BadScene{"unknown field", R"({ "objects": [ { "name": "a", "components": [
                 { "class": "Probe", "lable": "x" } ] } ] })",
                 "broken.json: /a: Probe.lable: no such field"},
        BadScene{"wrong type", R"({ "objects": [ { "name": "a", "components": [
                 { "class": "Probe", "delay": "soon" } ] } ] })",
                 "broken.json: /a: Probe.delay: expected a number, got \"soon\""},
        BadScene{"numbers not an array", R"({ "objects": [ { "name": "a", "components": [
                 { "class": "Probe", "prices": 5 } ] } ] })",
                 "broken.json: /a: Probe.prices: expected an array of integers, got 5"},
        BadScene{"number past 32 bits", R"({ "objects": [ { "name": "a", "components": [
                 { "class": "Probe", "prices": [1, 2, 4294967296] } ] } ] })",
                 "Probe.prices: expected an array of integers, got [1,2,4294967296]"},
        BadScene{"dangling path", R"({ "objects": [ { "name": "a", "components": [
                 { "class": "Probe", "switch_on": "/nowhere" } ] } ] })",
                 "broken.json: /a: Probe.switch_on: no object at \"/nowhere\""},
        BadScene{"wrong component", R"({ "objects": [ { "name": "a", "components": [
                 { "class": "Probe", "peer": "/b" } ] }, { "name": "b" } ] })",
                 "broken.json: /a: Probe.peer: /b has no Probe"},
        BadScene{"required reference", R"({ "objects": [ { "name": "a", "components": [
                 { "class": "Needy" } ] } ] })",
                 "broken.json: /a: Needy.target: is not set"},
        BadScene{"unknown operation", R"({ "objects": [ { "name": "a", "components": [
                 { "class": "Probe" }, { "class": "Button", "onClick": [ { "target": "/a", "call": "Probe.pnig" } ] } ] } ] })",
                 "broken.json: /a: Button.onClick[0]: no operation \"pnig\" in Probe"},
        BadScene{"argument", R"({ "objects": [ { "name": "a", "components": [
                 { "class": "Probe" }, { "class": "Button", "onClick": [ { "target": "/a", "call": "Probe.bump" } ] } ] } ] })",
                 "Probe.bump takes an integer \"arg\""},
        BadScene{"class-level", R"({ "objects": [ { "name": "a", "components": [
                 { "class": "Probe", "shared_count": 2 } ] } ] })",
                 "/a: Probe.shared_count: a class-level field is not set by a scene"},
        BadScene{"twins", R"({ "objects": [ { "name": "a" }, { "name": "a" } ] })",
                 "broken.json: /a: two objects of this name under one parent"},
        BadScene{"parent made later", R"({ "objects": [ { "name": "a", "parent": "/g" },
                 { "name": "g" } ] })",
                 "broken.json: /a: \"parent\" must be the path of an object made before it, "
                 "got \"/g\""},
        BadScene{"parent not a path", R"({ "objects": [ { "name": "a", "parent": 3 } ] })",
                 "broken.json: /a: \"parent\" must be the path of an object made before it, "
                 "got 3"},
        BadScene{"parent below the top", R"({ "objects": [ { "name": "g" }, { "name": "h",
                 "children": [ { "name": "a", "parent": "/g" } ] } ] })",
                 "broken.json: /h/a: unknown key \"parent\""},
        BadScene{"twins by parent", R"({ "objects": [ { "name": "g", "children": [
                 { "name": "a" } ] }, { "name": "a", "parent": "/g" } ] })",
                 "broken.json: /g/a: two objects of this name under one parent"},
        // Numbers that would break what is built from them: a shape, a walkable mesh's grid.
        BadScene{"number overflow",
                 R"({ "objects": [ { "name": "a", "position": [0, 1e400, 0] } ] })",
                 "broken.json: number overflow parsing '1e400'"},
        BadScene{"huge size", R"({ "objects": [ { "name": "a", "components": [
                 { "class": "Collider", "size": [1e308, 1, 1] } ] } ] })",
                 "broken.json: /a: Collider.size: got [1e+308,1,1]: numbers in a scene are "
                 "finite and at most 100000 either way"},
        BadScene{"past a float", R"({ "objects": [ { "name": "a", "components": [
                 { "class": "Probe", "delay": 1e39 } ] } ] })",
                 "broken.json: /a: Probe.delay: got 1e+39: numbers in a scene are finite"},
        BadScene{"far position", R"({ "objects": [ { "name": "a", "position": [0, -2e5, 0] } ] })",
                 "broken.json: /a: \"position\" holds [0,-200000.0,0]: numbers in a scene"},
        BadScene{"huge colour", R"({ "objects": [ { "name": "a", "components": [
                 { "class": "Shape", "colour": [1, 1, 1e300, 1] } ] } ] })",
                 "broken.json: /a: Shape.colour: got [1,1,1e+300,1]: numbers in a scene"},
        BadScene{"deep brackets",
                 "{ \"objects\": [ { \"name\": \"a\", \"tag\": [[[[[[[[[[[[[[[[[[[[[[["
                 "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                 "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                 "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
                 "broken.json: nested deeper than 200 levels"},
        BadScene{
            "long value", R"({ "objects": [ { "name": "a", "components": [
                 { "class": "Probe", "delay": "soon soon soon soon soon soon soon soon soon soon soon" } ] } ] })",
            "Probe.delay: expected a number, got \"soon soon soon soon soon soon soon soon..."}),
    [](const auto& param_info) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so "wrong type"
        // becomes "wrong_type". Two rows must still differ after this replacement, because
        // duplicate names are refused.
        std::string n = param_info.param.what;
        // The cast below matters because isalnum is undefined for negative values other than EOF,
        // and plain char may be signed.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

} // namespace

namespace {

// The included part is made before the including file's own objects, yet its probe refers to
// /main, which comes later. That works only if references are resolved once the objects of all the
// files exist.
TEST_F(Scenes, AnIncludedFileMayHoldReferencesAndItsErrorsNameIt) {
    char dir[] = "/tmp/prankhouse-include-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string d = dir;
    std::ofstream(d + "/part.json") << R"({ "objects": [ { "name": "p", "components": [
        { "class": "Probe", "label": "p", "switch_on": "/main" } ] } ] })";
    std::ofstream(d + "/bad.json") << R"({ "objects": [ { "name": "q", "components": [
        { "class": "Probe", "switch_on": "/nowhere" } ] } ] })";
    std::ofstream(d + "/whole.json")
        << R"({ "include": ["part"], "objects": [ { "name": "main" } ] })";
    // This file has no fault of its own; the one in bad.json must be reported under bad.json's
    // path even though "broken" is the scene asked for.
    std::ofstream(d + "/broken.json") << R"({ "include": ["bad"], "objects": [] })";
    engine::EngineConfig config;
    config.scenes_dir = d;
    engine_ = std::make_unique<engine::Engine>(std::move(config));

    // Loads at once, so the result can be checked without running a frame.
    engine_->load_scene_now("whole");
    EXPECT_EQ(probe("/p").switch_on, engine_->scene().at_path("/main"));
    try {
        engine_->load_scene_now("broken");
        FAIL() << "expected an error";
    } catch (const engine::SceneError& e) {
        EXPECT_THAT(e.what(),
                    ::testing::HasSubstr(d + "/bad.json: /q: Probe.switch_on: no object"));
    }
    std::filesystem::remove_all(d);
}

// A file's top-level object placed under an earlier file's object: its path, its references and
// its place in scene order, after everything made before it.
TEST_F(Scenes, ATopLevelObjectGoesUnderTheParentItNames) {
    char dir[] = "/tmp/prankhouse-parent-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string d = dir;
    std::ofstream(d + "/groups.json") << R"({ "objects": [ { "name": "Levels", "children": [
        { "name": "first" } ] }, { "name": "after" } ] })";
    // The reference uses the object's final path, with the parent in front, and not its place
    // within this file.
    std::ofstream(d + "/one.json") << R"({ "objects": [ { "name": "L1", "parent": "/Levels",
        "children": [ { "name": "item", "components": [
            { "class": "Probe", "switch_on": "/Levels/L1" } ] } ] } ] })";
    // "groups" has to come before "one": a parent must already have been made when an object names
    // it, as the "parent made later" row above shows.
    std::ofstream(d + "/whole.json")
        << R"({ "include": ["groups", "one"], "objects": [ { "name": "last" } ] })";
    engine::EngineConfig config;
    config.scenes_dir = d;
    engine_ = std::make_unique<engine::Engine>(std::move(config));

    engine_->load_scene_now("whole");
    const engine::Scene& s = engine_->scene();
    // Stops here if the object is missing, because the lines below use the probe on it.
    ASSERT_NE(s.at_path("/Levels/L1/item"), nullptr);
    EXPECT_EQ(s.at_path("/L1"), nullptr);
    EXPECT_EQ(probe("/Levels/L1/item").switch_on, s.at_path("/Levels/L1"));
    std::vector<std::string> order;
    for (const engine::SceneObject* o : s.objects())
        order.push_back(o->path());
    // The order is that of creation, not a walk of the tree: groups.json gives /Levels,
    // /Levels/first and /after, then one.json gives /Levels/L1 and its item, then the including
    // file adds /last. So /after stands between /Levels and its later child /Levels/L1.
    EXPECT_EQ(order, (std::vector<std::string>{"/Levels", "/Levels/first", "/after", "/Levels/L1",
                                               "/Levels/L1/item", "/last"}));
    std::filesystem::remove_all(d);
}

// Include cycles of any length, however the path to a file is written, are refused before a
// file is loaded twice.
struct Cycle {
    const char* what;
    // Each file includes exactly one other. Every row needs a file "a", since the test starts
    // there, and "DIR" in an include stands for the temporary folder's own name.
    std::vector<std::pair<const char*, const char*>> files; // name, what it includes
};

struct IncludeCycles : Scenes, ::testing::WithParamInterface<Cycle> {};

TEST_P(IncludeCycles, AreRefusedByWhereTheFilesReallyAre) {
    char dir[] = "/tmp/prankhouse-cycle-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string d = dir;
    const std::string folder = std::filesystem::path(d).filename().string();
    for (auto [name, includes] : GetParam().files) {
        std::string inc = includes;
        // The folder's name is known only at run time. With a folder called
        // prankhouse-cycle-ab12cd, "../DIR/a" becomes "../prankhouse-cycle-ab12cd/a", which leaves
        // the folder and comes back to the same a.json.
        if (const auto at = inc.find("DIR"); at != std::string::npos) inc.replace(at, 3, folder);
        std::ofstream(d + "/" + name + ".json")
            << R"({ "include": [")" << inc << R"("], "objects": [ { "name": ")" << name
            << R"(" } ] })";
    }
    engine::EngineConfig config;
    config.scenes_dir = d;
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    try {
        engine_->load_scene_now("a");
        FAIL() << "expected the cycle to be refused";
    } catch (const engine::SceneError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("is already being loaded")) << e.what();
        // Each file makes an object named after itself, so reading one twice would produce the
        // duplicate-name error instead. Its absence shows that the cycle was noticed first.
        EXPECT_THAT(e.what(), ::testing::Not(::testing::HasSubstr("two objects"))) << e.what();
    }
    std::filesystem::remove_all(d);
}

// The second and fourth rows reach a.json by another spelling, "../DIR/a" and "./a", so comparing
// include strings as written would miss them.
INSTANTIATE_TEST_SUITE_P(Table, IncludeCycles,
                         ::testing::Values(Cycle{"itself", {{"a", "a"}}},
                                           Cycle{"itself by a way round", {{"a", "../DIR/a"}}},
                                           Cycle{"two", {{"a", "b"}, {"b", "a"}}},
                                           Cycle{"three", {{"a", "b"}, {"b", "c"}, {"c", "./a"}}}));

// What lies in a scene file's place and is no scene, either loaded or included: each is
// refused unread, naming the file.
struct NotAFile {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing. It must
    // create the thing at the given path, where nothing exists yet.
    void (*make)(const std::string& path);
    const char* says;
};

struct ScenesThatAreNotFiles : Scenes, ::testing::WithParamInterface<NotAFile> {};

// The same obstacle is put in two places: alone.json is loaded directly, and part.json is reached
// through the include in whole.json.
TEST_P(ScenesThatAreNotFiles, AreRefusedUnread) {
    char dir[] = "/tmp/prankhouse-notfile-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string d = dir;
    std::ofstream(d + "/whole.json") << R"({ "include": ["part"], "objects": [] })";
    GetParam().make(d + "/part.json");
    GetParam().make(d + "/alone.json");
    engine::EngineConfig config;
    config.scenes_dir = d;
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    for (const char* name : {"alone", "whole"}) {
        try {
            engine_->load_scene_now(name);
            // ADD_FAILURE does not leave the test, so the second name is still tried when the
            // first one loads by mistake.
            ADD_FAILURE() << "loaded " << name;
        } catch (const engine::SceneError& e) {
            // Loading "whole" must blame part.json, the file that is wrong, and not the file
            // including it. The std::string makes this a comparison of text; two const char
            // pointers would be compared by address.
            const std::string file = d + (name == std::string("alone") ? "/alone" : "/part");
            EXPECT_THAT(e.what(), ::testing::HasSubstr(file + ".json: " + GetParam().says))
                << e.what();
        }
    }
    std::filesystem::remove_all(d);
}

// Opening a pipe for reading normally blocks until someone writes to it, so the pipe row would
// hang if the file were opened before its kind was checked.
INSTANTIATE_TEST_SUITE_P(
    Table, ScenesThatAreNotFiles,
    ::testing::Values(NotAFile{"folder",
                               [](const std::string& p) { std::filesystem::create_directory(p); },
                               "is not a regular file"},
                      NotAFile{"pipe",
                               [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
                               "is not a regular file"},
                      // Sparse: nothing is written.
                      NotAFile{"huge",
                               [](const std::string& p) {
                                   // resize_file needs an existing file, so an empty one is made
                                   // first. The new size is 64 * 1048576 + 1 = 67108865 bytes, one
                                   // past the limit.
                                   std::ofstream(p).close();
                                   std::filesystem::resize_file(p, (std::uintmax_t{64} << 20) + 1);
                               },
                               "is larger than 64 MiB"}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

// A button press calls SceneSwitch.load. With "../next" it logs a line and the scene stays "test";
// with "next" the load happens in the following frame.
TEST_F(Scenes, ASceneSwitchLoadsItsSceneByNameAndRefusesAPath) {
    char dir[] = "/tmp/prankhouse-scenes-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::ofstream(std::string(dir) + "/next.json") << R"({ "objects": [ { "name": "n" } ] })";
    engine::EngineConfig config;
    config.scenes_dir = dir;
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    // Has to be on before the press, so that the refusal can be read back from lines().
    engine_->log().keep_lines(true);
    load(R"({ "objects": [ { "name": "go", "components": [
        { "class": "SceneSwitch", "scene": "../next" },
        { "class": "Button", "onClick": [ { "target": "/go", "call": "SceneSwitch.load" } ] } ] } ] })");
    // Stays valid through the refused load, because the scene is not replaced. After the second
    // load takes effect it must no longer be used.
    engine::SceneObject& go = *engine_->scene().at_path("/go");
    go.get<engine::Button>()->press();
    frames(1);
    EXPECT_EQ(engine_->scene().name(), "test");
    EXPECT_EQ(engine_->log().lines().back().text,
              "SceneSwitch on /go: \"../next\" is not a scene's name");
    go.get<engine::SceneSwitch>()->scene = "next";
    go.get<engine::Button>()->press();
    frames(1);
    EXPECT_EQ(engine_->scene().name(), "next");
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

// A scene file's document is kept between loads; one edited, broken or removed since is read
// as it is now.
struct Edit {
    const char* what;
    const char* file;   // changed before the second load
    const char* text;   // its new text; null: the file is removed
    const char* expect; // an object path the second load holds, or a part of its error (DIR:
                        // the scenes folder)
};

// Keeping documents is a process-wide switch, so it is turned on for these tests alone and off
// again afterwards; left on, it would carry over into later tests.
struct EditedBetweenLoads : Scenes, ::testing::WithParamInterface<Edit> {
    void SetUp() override {
        Scenes::SetUp();
        engine::keep_scene_documents(true);
    }
    void TearDown() override { engine::keep_scene_documents(false); }
};

TEST_P(EditedBetweenLoads, IsReadAsItIsNow) {
    const Edit& c = GetParam();
    char dir[] = "/tmp/prankhouse-edited-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string d = dir;
    std::ofstream(d + "/part.json") << R"({ "objects": [ { "name": "p" } ] })";
    std::ofstream(d + "/whole.json")
        << R"({ "include": ["part"], "objects": [ { "name": "w" } ] })";
    engine::EngineConfig config;
    config.scenes_dir = d;
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    // This first load is what gives the engine documents to keep. Without it, the second load
    // would have nothing stale to fall back on.
    engine_->load_scene_now("whole");
    ASSERT_NE(engine_->scene().at_path("/p"), nullptr);

    const std::string file = d + "/" + c.file;
    if (c.text)
        std::ofstream(file) << c.text;
    else
        std::filesystem::remove(file);
    std::string expect = c.expect;
    // A loop, because one row mentions DIR twice: once for the including file and once for the
    // file that is gone.
    for (auto at = expect.find("DIR"); at != std::string::npos; at = expect.find("DIR"))
        expect.replace(at, 3, d);
    // Tests the table's text, not the expanded copy: once DIR is replaced, an expected error also
    // begins with "/", as in "/tmp/...", and would be taken for an object path.
    if (c.expect[0] == '/') {
        engine_->load_scene_now("whole");
        EXPECT_NE(engine_->scene().at_path(expect), nullptr) << c.what;
    } else {
        try {
            engine_->load_scene_now("whole");
            ADD_FAILURE() << c.what << ": expected " << expect;
        } catch (const engine::SceneError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(expect)) << c.what;
        }
    }
    std::filesystem::remove_all(d);
}

// The first two edits change a single letter, w to v and p to q, so the file's length stays the
// same and size alone cannot reveal the change. A removed include is reported under the file that
// includes it, with the missing path after it.
INSTANTIATE_TEST_SUITE_P(
    Table, EditedBetweenLoads,
    ::testing::Values(
        Edit{"the scene, same length", "whole.json",
             R"({ "include": ["part"], "objects": [ { "name": "v" } ] })", "/v"},
        Edit{"an included file", "part.json", R"({ "objects": [ { "name": "q" } ] })", "/q"},
        Edit{"the scene broken", "whole.json", R"({ "objects": [ )", "DIR/whole.json: parse error"},
        Edit{"the scene removed", "whole.json", nullptr,
             "DIR/whole.json: cannot read the scene file"},
        Edit{"an included file removed", "part.json", nullptr,
             "DIR/whole.json: include: cannot read DIR/part.json"}));

} // namespace
