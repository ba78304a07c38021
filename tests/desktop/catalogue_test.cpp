// The words shown come from the gettext catalogues, keyed by the game's own texts: every text
// the scenes and the game show has an entry in each catalogue, the English one spells them
// right, and the reader of .mo files shows numbers, typed lines and unknown texts as it should.
#include "app/desktop/pages/Catalogue.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;
using desktop::Catalogue;
using ::testing::HasSubstr;
using ::testing::Not;

// Two levels up from the tests' directory. A trailing slash in the macro would use up one
// parent_path() and leave this a level too low.
const fs::path kSources = fs::path(DESKTOP_TEST_DIR).parent_path().parent_path();

// A file that cannot be opened reads as an empty string: the JSON parser then throws, while the
// scan of the .cpp files just finds no match in it.
std::string read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Walks the JSON to any depth and collects the "text" of Text components and the "label" of Button
// ones. The set merges labels that several scenes share.
void labels_of(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        const auto cls = j.find("class");
        if (cls != j.end() && cls->is_string()) {
            const char* field = *cls == "Text" ? "text" : *cls == "Button" ? "label" : nullptr;
            if (field && j.contains(field) && j[field].is_string()) out.insert(j[field]);
        }
        // Goes on below a matched component too, since what holds the components and children is
        // itself made of plain objects and arrays.
        for (const auto& [key, value] : j.items())
            labels_of(value, out);
    } else if (j.is_array()) {
        for (const auto& value : j)
            labels_of(value, out);
    }
}

// What the player can read: the scenes' labels, the lines the game types (the levels' task
// and hint lines, the quest steps' hints, the run-away lines) and what it writes with a number.
std::set<std::string> shown_texts() {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(kSources / "scenes")) {
        const std::string name = e.path().filename().string();
        // The extension of "x.walk.json" is also ".json", so those files have to be told apart by
        // the end of their name.
        if (e.path().extension() != ".json" || name.ends_with(".walk.json")) continue;
        // The last two arguments make a syntax error throw and let the scenes contain comments.
        labels_of(nlohmann::json::parse(read(e.path()), nullptr, true, true), out);
    }
    // Captures what stands between the quotes as the source spells it: `.task_line = "Find It"`
    // gives Find It, and an escape keeps its backslash. A literal put together some other way is
    // not picked up, so a new way of setting a line needs its own alternative here.
    const std::regex line(
        R"rx((?:hint\(|\.task_line = |\.hint_line = |k(?:Run\w*) = )"((?:[^"\\]|\\.)*)")rx");
    for (const auto& e : fs::recursive_directory_iterator(kSources / "game")) {
        if (e.path().extension() != ".cpp") continue;
        const std::string text = read(e.path());
        for (std::sregex_iterator m(text.begin(), text.end(), line), end; m != end; ++m)
            out.insert((*m)[1]);
    }
    // Texts neither scan is relied on to find. Those with a number carry a sample value, which the
    // entry test folds into %d.
    for (const char* written :
         {"You Have Win 7 Coins Come On Next Day To Get More Coins", "Day 3",
          "Come back in 23:59:59 for your next reward", "You can claim your reward!",
          "You got Coins!", "Congrates You have got 30 Coins!", "HeadHit", "PaitHit", "Bip01 Head",
          "Bip01 Pelvis", "Bip01 Spine1"})
        out.insert(written);
    out.erase("");
    return out;
}

// Lists the .po sources rather than the compiled files, so a language whose .mo was not built
// fails its test instead of being left out.
std::vector<std::string> languages() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(kSources / "app/desktop/locale"))
        if (e.path().extension() == ".po") out.push_back(e.path().stem().string());
    return out;
}

class EveryCatalogue : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryCatalogue, HasAnEntryForEveryTextShown) {
    std::string error;
    const auto c = Catalogue::read(
        Catalogue::default_locale_dir() + "/" + GetParam() + "/LC_MESSAGES/prankhouse.mo", &error);
    ASSERT_TRUE(c) << error;
    const std::set<std::string> texts = shown_texts();
    // Guards against a hollow pass: if the scans stopped matching, the loop below would have next
    // to nothing to check.
    ASSERT_GT(texts.size(), 100u) << "the scenes and the game's lines were found";
    for (const std::string& text : texts) {
        // Each run of digits becomes one %d, so "Come back in 23:59:59 for your next reward" is
        // looked up as "Come back in %d:%d:%d for your next reward". The text as written is
        // accepted too, for entries that spell their digits out.
        const std::string key = std::regex_replace(text, std::regex("[0-9]+"), "%d");
        if (key == "%d") continue; // a number alone is shown as it is
        EXPECT_TRUE(c->find(text) || c->find(key))
            << GetParam() << ": no entry for \"" << text << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryCatalogue, ::testing::ValuesIn(languages()));

TEST(Catalogue, TheEnglishWordsSpellTheGamesTextsRight) {
    const auto en =
        Catalogue::read(Catalogue::default_locale_dir() + "/en/LC_MESSAGES/prankhouse.mo");
    ASSERT_TRUE(en);
    struct Fix {
        const char* shown;
        const char* reads;
    };
    // The left side is the key and must keep the game's misspelling letter for letter. The first
    // two rows also check that 30 and 7 are carried over into the corrected words.
    const Fix fixes[] = {
        {"Congrates You have got 30 Coins!", "Congrats! You have got 30 coins!"},
        {"You Have Win 7 Coins Come On Next Day To Get More Coins",
         "You have won 7 coins. Come back tomorrow for more!"},
        {"You Have To Find Mouse Trap Form Teacher Cup Board",
         "Find the mousetrap in the teacher's cupboard"},
        {"Fin Pin From Ground Floar", "Find the pin on the ground floor"},
        {"Run Away Toeards Main Door As Soon As Possible",
         "Run towards the main door as soon as possible"},
        {"Its Time For Horror Show.. Find Hammer And Brak Madam TV By Hammer",
         "It's time for a horror show... Find the hammer and break Madam's TV with it"},
    };
    for (const Fix& f : fixes)
        EXPECT_EQ(en->shown(f.shown), f.reads);
    // And none of the game's misspellings is left in what the player reads.
    const std::regex wrong(
        R"(Congrates|Have Win|Floar|Toeards|Brak |Cup Board|Mose |Poosible|Spdier|Pillo |Kitch |Fin Pin)");
    // A text with no entry is shown unchanged, so a misspelling nobody has translated is caught
    // here as well.
    for (const std::string& text : shown_texts())
        EXPECT_FALSE(std::regex_search(en->shown(text), wrong)) << en->shown(text);
}

// Gives each test a directory of its own, removed with all it holds afterwards.
struct CatalogueFile : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "prankhouse-catalogue-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, hence the mutable string that is copied
        // into dir only afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    // A .po compiled by msgfmt, as the build does.
    Catalogue compiled(const std::string& po) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before msgfmt opens it.
        std::ofstream(dir / "t.po")
            << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
            << po;
        const std::string cmd =
            "msgfmt -o " + (dir / "t.mo").string() + " " + (dir / "t.po").string();
        // The ASSERT macros need a function returning void, so failures here are only recorded and
        // the function still returns a catalogue, an empty one if the read failed.
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::string error;
        auto c = Catalogue::read((dir / "t.mo").string(), &error);
        EXPECT_TRUE(c) << error;
        return c ? *c : Catalogue();
    }
};

TEST_F(CatalogueFile, ShowsEntriesNumbersTypedLinesAndUnknownTexts) {
    const Catalogue c = compiled("msgid \"Day %d\"\nmsgstr \"Jour %d\"\n"
                                 "msgid \"Come back in %d:%d\"\nmsgstr \"Reviens dans %d:%d\"\n"
                                 "msgid \"Find It\"\nmsgstr \"Trouve-le vite\"\n"
                                 "msgid \"Find Them\"\nmsgstr \"Trouve-les\"\n");
    EXPECT_EQ(c.shown("Day 12"), "Jour 12");
    // The number comes back as it was typed: 03 keeps its leading zero.
    EXPECT_EQ(c.shown("Come back in 03:59"), "Reviens dans 03:59");
    EXPECT_EQ(c.shown("Find It"), "Trouve-le vite");
    // The second argument is the whole line of which the first is the part typed so far. Its
    // translation is cut in the same proportion: 4 * 10 / 9 is 4.4, so four letters show.
    const std::string whole = "Find Them";
    EXPECT_EQ(c.shown("Find", &whole), "Trou"); // four of its nine letters: four of ten
    EXPECT_EQ(c.shown("Not in it"), "Not in it");
    EXPECT_EQ(c.shown("345"), "345");
    EXPECT_EQ(c.words("Day %d", {"4"}), "Jour 4");
}

// `what` becomes part of the test's name, so it may hold only letters, digits and underscores.
// `bytes` is a std::string because the content can include zero bytes, and `says` is a piece of
// the expected error.
struct BadFile {
    const char* what;
    std::string bytes;
    const char* says;
};

class BadCatalogue : public CatalogueFile, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadCatalogue, IsRefusedWithTheFileAndWhy) {
    std::ofstream(dir / "bad.mo", std::ios::binary) << GetParam().bytes;
    std::string error;
    EXPECT_FALSE(Catalogue::read((dir / "bad.mo").string(), &error));
    EXPECT_THAT(error, HasSubstr((dir / "bad.mo").string()));
    EXPECT_THAT(error, HasSubstr(GetParam().says));
}

// A header that says one entry at offsets past the end.
const std::string kPastTheEnd =
    std::string("\xde\x12\x04\x95", 4) + std::string(4, '\0') + std::string("\x01\0\0\0", 4) +
    std::string("\x1c\0\0\0", 4) + std::string("\x24\0\0\0", 4) + std::string(8, '\0') +
    std::string("\xff\0\0\0\xff\xff\0\0", 8) + std::string("\x01\0\0\0\x01\0\0\0", 8);

// Each case has to get past the check before it: forty bytes are no longer too short, and the last
// one is accepted as a catalogue until its offsets are looked at.
INSTANTIATE_TEST_SUITE_P(
    Files, BadCatalogue,
    ::testing::Values(BadFile{"short", "abc", "too short"},
                      BadFile{"not_mo", std::string(40, 'x'), "not a message catalogue"},
                      BadFile{"past_the_end", kPastTheEnd, "outside the file"}),
    [](const auto& p) { return std::string(p.param.what); });

// A null variable is unset for the case; `language` is the expected answer.
struct Env {
    const char* all;
    const char* messages;
    const char* lang;
    const char* language;
};

class DeviceLanguage : public ::testing::TestWithParam<Env> {};

// Every case sets or clears all three variables, so nothing left by the shell or an earlier case
// decides the result.
TEST_P(DeviceLanguage, ComesFromLcAllThenLcMessagesThenLang) {
    const auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    set("LC_ALL", GetParam().all);
    set("LC_MESSAGES", GetParam().messages);
    set("LANG", GetParam().lang);
    EXPECT_EQ(Catalogue::device_language(), GetParam().language);
}

// The second row sets all three to different languages and LC_ALL wins; in the third LC_MESSAGES
// beats LANG. Region and encoding are dropped, and both "C" and no setting at all give "en".
INSTANTIATE_TEST_SUITE_P(Env, DeviceLanguage,
                         ::testing::Values(Env{nullptr, nullptr, "fr_FR.UTF-8", "fr"},
                                           Env{"de_DE.UTF-8", "fr_FR", "en_GB", "de"},
                                           Env{nullptr, "fr_CA", "en_US", "fr"},
                                           Env{nullptr, nullptr, "C", "en"},
                                           Env{nullptr, nullptr, nullptr, "en"}));

} // namespace
