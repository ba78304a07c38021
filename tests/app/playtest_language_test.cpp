// The playtest language's second forms (names with blanks, vector parts, lengths, volumes,
// value-to-value comparisons, particles, quitting, touches and clicks through the camera, the
// application's pause) and the limits on times, distances and files, on a small stage scene.
#include "app/playtest/PlaytestRunner.h"

#include "engine/Engine.h"
#include "engine/EngineClasses.h"
#include "engine/core/Behaviour.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

using ::testing::HasSubstr;

namespace {

// Shows in class-level fields what the engine's input held in its last update.
class PointerProbe : public engine::Behaviour {
    ENGINE_CLASS(PointerProbe)
public:
    // Static, so the playtest can read them through the class name without choosing an object.
    // This class doesn't set them back between tests, so a script should cause an event before it
    // reads what the event left; -1 marks a phase or position not yet seen.
    static inline int touches = 0, phase = -1;
    static inline float x = -1, y = -1;
    static inline bool clicked = false, held = false, paused = false;

    // Gives the names that scripts and the scene use. The pointer's state is bound by the address
    // of the statics, whereas aim, targets and prices are bound as members and get their values
    // from the probe's entry in the stage scene.
    static void bind(engine::ClassBuilder<PointerProbe>& c) {
        c.static_field("touches", &touches);
        c.static_field("phase", &phase);
        c.static_field("x", &x);
        c.static_field("y", &y);
        c.static_field("clicked", &clicked);
        c.static_field("held", &held);
        c.static_field("paused", &paused);
        c.field("aim", &PointerProbe::aim);
        c.field("targets", &PointerProbe::targets);
        c.field("prices", &PointerProbe::prices);
        c.op("quit", &PointerProbe::quit);
    }
    // Copies the input once an update, so a script sees the state of the last frame that ran. The
    // count and the button flags are rewritten each time; phase and position change only with a
    // touch or a press and otherwise keep their last values. Only the first finger is recorded:
    // with fingers at (5, 6) and (7, 8), touches is 2 and x is 5.
    void update() override {
        const engine::Input& in = engine().input();
        touches = in.touch_count();
        if (touches > 0) {
            phase = static_cast<int>(in.touch(0).phase);
            x = in.touch(0).position.x;
            y = in.touch(0).position.y;
        }
        // The first is true only in the frame of the press, the second for as long as the button
        // stays down. A press and release inside one frame therefore gives clicked without held.
        clicked = in.mouse_button_down(0);
        held = in.mouse_button(0);
        // Comes after the touch, so a click in the same frame replaces the touch's position.
        if (clicked) {
            x = in.mouse_position().x;
            y = in.mouse_position().y;
        }
    }
    // Pausing arrives as a callback and not through the input, so it is stored here and not in
    // update().
    void on_application_pause(bool p) override { paused = p; }
    void quit() { engine().quit(); }

    // These three give the language a vector, a list of objects and a list of numbers, since each
    // allows different suffixes: .x on aim, .length on targets, and both .length and [i] on
    // prices.
    glm::vec3 aim = {0, 0, 0};
    std::vector<engine::SceneObject*> targets;
    std::vector<std::int32_t> prices;
};

// A camera at the origin looking along +z; the head straight ahead, a thing to its left,
// one behind the camera and one far off to the side.
const char* kStage = R"({ "objects": [
  { "name": "eye", "components": [ { "class": "Camera", "fov": 60 } ] },
  { "name": "Bip01 Head", "position": [0, 0, 5], "components": [
      { "class": "Collider", "shape": "sphere", "radius": 0.2 } ] },
  { "name": "left thing", "position": [-1, 0, 5] },
  { "name": "behind", "position": [0, 0, -5] },
  { "name": "far off", "position": [50, 0, 5] },
  { "name": "speaker", "components": [
      { "class": "AudioSource", "clip": "bell", "volume": 0.25, "loop": false,
        "play_on_awake": false } ] },
  { "name": "sparks", "components": [
      { "class": "ParticleSystem", "effect": "sparks", "colour": [1, 1, 1, 1],
        "play_on_awake": true } ] },
  { "name": "still sparks", "components": [
      { "class": "ParticleSystem", "effect": "sparks", "colour": [1, 1, 1, 1],
        "play_on_awake": false } ] },
  { "name": "probe", "components": [
      { "class": "PointerProbe", "aim": [1, 2, 3], "targets": ["/behind", "/far off"],
        "prices": [5, 10, 15] } ] }
]})";

struct PlaytestLanguage : ::testing::Test {
    std::filesystem::path dir;
    // Runs once for each suite, and the two parameterised suites inherit it, so one process can
    // come here three times. The lookup keeps PointerProbe from being added again.
    static void SetUpTestSuite() {
        engine::register_engine_classes();
        if (!engine::classes().find("PointerProbe")) engine::classes().add<PointerProbe>();
    }
    void SetUp() override {
        // An array and not a pointer to a literal, because mkdtemp fills in the X's in place.
        char tmpl[] = "/tmp/prankhouse-language-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // The file's name is what "load stage" refers to, and run_files() names this folder as the
        // place for scenes. The unnamed stream closes at the end of the statement, so the scene is
        // complete on disk before a test reads it.
        std::ofstream(dir / "stage.json") << kStage;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Returns the runner's status and replaces out with all it printed. The tests here expect 0
    // when the playtest passed, 1 when an expectation failed while running, and 2 when a file was
    // refused before it ran.
    int run_files(const std::vector<std::string>& files, std::string& out) {
        app::RunOptions options;
        options.session.scenes_dir = dir.string();
        options.session.nav_cache_dir = "";
        std::ostringstream os;
        const int status = app::run_playtests(files, options, os);
        out = os.str();
        return status;
    }
    int run(const std::string& text, std::string& out) {
        const std::string file = (dir / "stage.play").string();
        std::ofstream(file) << "load stage\n" << text;
        return run_files({file}, out);
    }
};

struct Form {
    const char* name;
    const char* lines; // after "load stage"
    int status;
    // Only a part of the output, so it should hold what sets this outcome apart, such as the line
    // number and the value found.
    const char* output;
};

struct PlaytestForms : PlaytestLanguage, ::testing::WithParamInterface<Form> {};

TEST_P(PlaytestForms, RunHeadless) {
    std::string out;
    // The message after the macro is built only once run() has returned, so it shows the filled
    // output.
    EXPECT_EQ(run(GetParam().lines, out), GetParam().status) << out;
    EXPECT_THAT(out, HasSubstr(GetParam().output));
}

// The head is straight ahead, so it falls on the middle of the 1280x720 screen, (640, 360). The
// far-off thing is 50 aside and 5 ahead, about 84 degrees from the view's axis, and so off the
// screen. Touch and click lines run a frame themselves: the next line already sees the event, and
// one more frame clears it. Mouse and finger lines only set up input, so "frames" must follow
// before it is read. A mouse button stays down until "up", while a finger lasts one frame.
INSTANTIATE_TEST_SUITE_P(
    Forms, PlaytestForms,
    ::testing::Values(
        Form{"NameWithBlanks",
             "expect active #\"Bip01 Head\"\n"
             "expect distance #\"Bip01 Head\" #\"left thing\" == 1\n",
             0, "1 passed"},
        Form{"NameWithBlanksMissing", "expect active #\"Bip01 Foot\"\n", 1,
             ":2: expected active #\"Bip01 Foot\", got #\"Bip01 Foot\" names no object"},
        Form{"VectorComponents",
             "expect PointerProbe.aim.x == 1\nexpect PointerProbe.aim.z == 3\n"
             "expect PointerProbe.aim.y != 3\n",
             0, "1 passed"},
        Form{"ListLength", "expect PointerProbe.targets.length == 2\n", 0, "1 passed"},
        Form{"NumberArray",
             "expect PointerProbe.prices.length == 3\nexpect PointerProbe.prices[0] == 5\n"
             "expect PointerProbe.prices[2] > PointerProbe.prices[1]\n",
             0, "1 passed"},
        Form{"NumberArrayPastItsEnd", "expect PointerProbe.prices[3] == 0\n", 1,
             ":2: expected an element 3 of PointerProbe.prices, got 3 elements"},
        Form{"Volume", "expect volume #speaker == 0.25\n", 0, "1 passed"},
        Form{"VolumeOfNoSource", "expect volume #sparks == 1\n", 1,
             ":2: expected an audio source for volume #sparks, got /sparks has no audio source"},
        Form{"ValueAgainstValue",
             "expect PointerProbe.aim.x < PointerProbe.aim.z\n"
             "expect volume #speaker <= listener.volume\n"
             "expect volume #speaker == listener.volume\n",
             1, ":4: expected volume #speaker == listener.volume, got 0.25 and 1"},
        Form{"ParticlesPlay", "expect playing #sparks\nexpect silent #\"still sparks\"\n", 0,
             "1 passed"},
        Form{"ParticlesStill", "expect playing #\"still sparks\"\n", 1, ", got silent"},
        Form{"QuitNotAsked", "expect quit\n", 1, ":2: expected quit, got no request to quit"},
        Form{"QuitAsked", "call PointerProbe.quit\nexpect quit\n", 0, "1 passed"},
        Form{"TouchBeganAtTheCentre",
             "touch began #\"Bip01 Head\"\n"
             "expect PointerProbe.touches == 1\nexpect PointerProbe.phase == 0\n"
             "expect PointerProbe.x == 640\nexpect PointerProbe.y == 360\n"
             "frames 1\nexpect PointerProbe.touches == 0\n",
             0, "1 passed"},
        Form{"TouchPhasesInOrder",
             "touch stationary #\"left thing\"\nexpect PointerProbe.phase == 2\n"
             "expect PointerProbe.x < 640\n"
             "touch ended #\"left thing\"\nexpect PointerProbe.phase == 3\n"
             "drag #\"Bip01 Head\"\nexpect PointerProbe.phase == 1\n",
             0, "1 passed"},
        Form{"ClickForOneFrame",
             "click #\"Bip01 Head\"\n"
             "expect PointerProbe.clicked == true\nexpect PointerProbe.held == true\n"
             "expect PointerProbe.x == 640\n"
             "frames 1\nexpect PointerProbe.clicked == false\nexpect PointerProbe.held == false\n",
             0, "1 passed"},
        Form{"ClickBehindTheCamera", "click #behind\n", 1,
             ":2: expected #behind in front of the camera, got it behind"},
        Form{"TouchOffTheScreen", "touch began #\"far off\"\n", 1,
             ":2: expected #\"far off\" on the 1280x720 screen, got it at"},
        Form{"AppPauseAndResume",
             "app pause\nexpect PointerProbe.paused == true\n"
             "app resume\nexpect PointerProbe.paused == false\n",
             0, "1 passed"},
        // A recorded session's pointer: given before the frame that reads it.
        Form{"MouseClickedWithinAFrame",
             "screen 1024 768\nmouse 100.5 200 down up\nframes 1\n"
             "expect PointerProbe.clicked == true\nexpect PointerProbe.held == false\n"
             "expect PointerProbe.x == 100.5\nexpect PointerProbe.y == 200\n",
             0, "1 passed"},
        Form{"MouseHeldUntilLetGo",
             "mouse 10 20 down\nframes 2\nexpect PointerProbe.clicked == false\n"
             "expect PointerProbe.held == true\nmouse 30 20\nframes 1\n"
             "expect PointerProbe.held == true\nmouse 30 20 up\nframes 1\n"
             "expect PointerProbe.held == false\n",
             0, "1 passed"},
        Form{"FingersForOneFrame",
             "finger began 5 6\nfinger canceled 7 8\nframes 1\n"
             "expect PointerProbe.touches == 2\nexpect PointerProbe.phase == 0\n"
             "expect PointerProbe.x == 5\nframes 1\nexpect PointerProbe.touches == 0\n",
             0, "1 passed"},
        Form{"ByPath", "expect active /probe\nexpect distance /probe #probe == 0\n", 0, "1 passed"},
        Form{"ByPathToNothing", "expect active /probe/deeper\n", 1,
             ":2: expected active /probe/deeper, got /probe/deeper names no object"},
        Form{"AnswerWithoutAVideo", "ads held\nanswer finished\n", 1,
             ":3: expected a rewarded video showing (ads held), got none"}),
    [](const auto& p) { return std::string(p.param.name); });

struct BadLine {
    const char* name;
    const char* line;
    // The start of the message after the file and line, matched as part of the output.
    const char* why;
};

struct PlaytestRefusals : PlaytestLanguage, ::testing::WithParamInterface<BadLine> {};

// The load line before the bad one is valid, yet there must be no result at all: the whole file is
// checked before its first step runs.
TEST_P(PlaytestRefusals, AreParseErrorsAndNothingRuns) {
    std::string out;
    EXPECT_EQ(run(std::string(GetParam().line) + "\n", out), 2);
    EXPECT_THAT(out, HasSubstr("stage.play:2: " + std::string(GetParam().why)));
    EXPECT_THAT(out, ::testing::Not(HasSubstr("passed")));
}

// Several values sit just outside a limit: 5184001 frames is one too many, 2147483648 is one more
// than a signed 32-bit integer holds, and a distance of 0 fails because the lower bound is
// excluded. The field lines show that types are checked against the bound class before running. So
// prices[-1] is refused here with status 2, while prices[3] in the table above is well formed and
// fails only at run time, when the list turns out to hold three elements.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlaytestRefusals,
    ::testing::Values(
        // Times past the tick counter, or not numbers at all, would overflow or not wait.
        BadLine{"WaitPastTheCounter", "wait 9223372036854.5", "a time can't be more than 86400 s"},
        BadLine{"UntilPastTheCounter", "until quit within 9223372036854.5",
                "a time can't be more than 86400 s"},
        BadLine{"WalkPastTheCounter", "walk #behind within 9223372036854.5",
                "a time can't be more than 86400 s"},
        BadLine{"WaitNan", "wait nan", "expected seconds, got \"nan\""},
        BadLine{"WaitInf", "wait inf", "expected seconds, got \"inf\""},
        BadLine{"WaitHuge", "wait 1e308", "a time can't be more than 86400 s"},
        BadLine{"PlaceNan", "place 0 nan 0", "expected a coordinate, got \"nan\""},
        // Counts that would run for ever, or wrap to another number.
        BadLine{"FramesForEver", "frames 9223372036854775807",
                "a number of frames can't be more than 5184000"},
        BadLine{"MoveForEver", "move 0 1 5184001", "a number of frames can't be more than 5184000"},
        BadLine{"ArgumentPastInt", "tap PointerProbe.quit 2147483648", "not a 32-bit integer"},
        BadLine{"GotoFarAway", "goto #behind 1e308",
                "a distance must be more than 0 and at most 100"},
        BadLine{"GotoNowhere", "goto #behind 0", "a distance must be more than 0 and at most 100"},
        BadLine{"TouchPhase", "touch sideways #behind",
                "touch takes began, moved, stationary or ended, not \"sideways\""},
        BadLine{"App", "app sleep", "app takes pause or resume, not \"sleep\""},
        BadLine{"ScreenOfNothing", "screen 0 720", "a screen's side is 1 to 16384 pixels"},
        BadLine{"ScreenHalfAPixel", "screen 1280.5 720", "expected a width, got \"1280.5\""},
        BadLine{"MouseFarAway", "mouse 1e9 0",
                "a screen point lies within 16384 pixels of the screen"},
        BadLine{"MouseButtonWord", "mouse 1 2 click", "expected \"up\""},
        BadLine{"MouseUpTwice", "mouse 1 2 up up", "unexpected \"up\""},
        BadLine{"FingerPhase", "finger sideways 1 2",
                "finger takes began, moved, stationary, ended or canceled, not \"sideways\""},
        BadLine{"TouchNotCanceled", "touch canceled #behind",
                "touch takes began, moved, stationary or ended, not \"canceled\""},
        BadLine{"AnswerWord", "answer maybe", "answer takes finished, skipped or failed"},
        BadLine{"NotAVector", "expect PointerProbe.phase.x == 1",
                "PointerProbe.phase is not a vector"},
        BadLine{"NoSuchAxis", "expect PointerProbe.aim.w == 1",
                "PointerProbe.aim has no component .w"},
        BadLine{"NotAnArray", "expect PointerProbe.aim.length == 1",
                "PointerProbe.aim is not an array"},
        BadLine{"ArrayAsAWhole", "expect PointerProbe.prices == 1",
                "PointerProbe.prices is an array: read PointerProbe.prices[i] or "
                "PointerProbe.prices.length"},
        BadLine{"BadIndex", "expect PointerProbe.prices[-1] == 1",
                "bad index in \"PointerProbe.prices[-1]\""},
        BadLine{"ObjectsAreNotValues", "expect PointerProbe.targets[0] == 1",
                "PointerProbe.targets holds an object, not a value"},
        BadLine{"OddSuffix", "expect PointerProbe.aim.xy == 1",
                "unexpected \".xy\" after PointerProbe.aim"},
        BadLine{"NameUnterminated", "expect active #\"Bip01 Head", "unterminated text"},
        BadLine{"ValueMissing", "expect volume #speaker ==", "expected a value"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PlaytestLanguage, FilesThatAreNotPlaytestsAreRefusedUnread) {
    struct Case {
        std::string file;
        const char* why;
    };
    // /dev/zero never ends, so the size limit has to stop the reading; waiting for the end of the
    // file would hang the test.
    const Case cases[] = {
        {dir.string(), "is a folder, not a playtest file"},
        {"/dev/zero", "is larger than 1 MiB"},
        {(dir / "missing.play").string(), "cannot read the file"},
    };
    for (const Case& c : cases) {
        std::string out;
        // Calls run_files() directly, because run() would write a valid file of its own and pass
        // that.
        EXPECT_EQ(run_files({c.file}, out), 2) << c.file;
        EXPECT_THAT(out, HasSubstr(c.file + ":0: " + c.why));
        EXPECT_THAT(out, ::testing::Not(HasSubstr("passed")));
    }
}

} // namespace
