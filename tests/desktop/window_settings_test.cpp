// The window's settings file: a round trip, where it lives, and what a damaged or
// out-of-range file gives.
#include "app/desktop/session/WindowSettings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using desktop::WindowSettings;

// Every load and save in these tests goes to a path below dir, so a player's own settings file is
// never touched. GoogleTest builds a new fixture for each test, so no test sees a file left by
// another.
struct WindowSettingsTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "prankhouse-settings-XXXXXX").string();
        // mkdtemp creates the folder and writes its final name over the six X's, so it needs
        // tmpl's own writable buffer, and dir can be set only afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    // Each call overwrites the same settings.json. The unnamed stream is closed at the end of its
    // statement, so the text is on disk before the path goes back to a caller that loads it at
    // once.
    std::string write(const std::string& text) {
        const fs::path f = dir / "settings.json";
        std::ofstream(f) << text;
        return f.string();
    }
};

TEST_F(WindowSettingsTest, WhatIsSavedIsLoaded) {
    // The numbers all differ from one another, so two swapped fields would show. The fractions are
    // exact in binary, so a change in them comes from saving or loading and not from rounding
    // here.
    WindowSettings s;
    s.master_volume = 0.25f;
    s.music_volume = 0.5f;
    s.effects_volume = 0.75f;
    s.brightness = 1.25f;
    s.mouse_sensitivity = 2.5f;
    s.invert_look = true;
    s.fullscreen = true;
    s.width = 1600;
    s.height = 900;
    s.controls_seen = true;
    // The folder "deeper" does not exist yet: save has to create it.
    const std::string file = (dir / "deeper" / "settings.json").string();
    std::string error;
    ASSERT_TRUE(s.save(file, &error)) << error;
    const WindowSettings back = WindowSettings::load(file, &error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_FLOAT_EQ(back.master_volume, 0.25f);
    EXPECT_FLOAT_EQ(back.music_volume, 0.5f);
    EXPECT_FLOAT_EQ(back.effects_volume, 0.75f);
    EXPECT_FLOAT_EQ(back.brightness, 1.25f);
    EXPECT_FLOAT_EQ(back.mouse_sensitivity, 2.5f);
    EXPECT_TRUE(back.invert_look);
    EXPECT_TRUE(back.fullscreen);
    EXPECT_EQ(back.width, 1600);
    EXPECT_EQ(back.height, 900);
    EXPECT_TRUE(back.controls_seen);
    EXPECT_FALSE(fs::exists(file + ".new")) << "the temporary file is moved into place";
}

// An unknown name counts as no choice: "Ultra" gives an empty quality without a message, just as a
// missing field does. Case matters, so "fast" is unknown too. Only a value of the wrong type, such
// as 2, is reported.
TEST_F(WindowSettingsTest, TheQualityIsKeptByNameAndAnUnknownOneIsMeasuredAgain) {
    const struct {
        const char* file;
        const char* quality;
        bool problem;
    } cases[] = {
        {R"({"quality": "Balanced"})", "Balanced", false},
        {R"({"quality": "Fast"})", "Fast", false},
        {R"({})", "", false},
        {R"({"quality": "Ultra"})", "", false},
        {R"({"quality": "fast"})", "", false},
        {R"({"quality": 2})", "", true},
    };
    for (const auto& c : cases) {
        std::string error;
        const WindowSettings s = WindowSettings::load(write(c.file), &error);
        EXPECT_EQ(s.quality, c.quality) << c.file;
        EXPECT_EQ(!error.empty(), c.problem) << c.file << ": " << error;
    }
    WindowSettings chosen;
    chosen.quality = "Fast";
    // This is the path write() used, so save has to replace the file left by the last case. Both
    // calls also leave out the error string.
    const std::string file = (dir / "settings.json").string();
    ASSERT_TRUE(chosen.save(file));
    EXPECT_EQ(WindowSettings::load(file).quality, "Fast");
}

TEST_F(WindowSettingsTest, ItLivesUnderTheConfigFolderNeverTheProfile) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // The text is copied before the first setenv, which may invalidate the pointer from getenv.
    // Afterwards old only tells whether the variable was set.
    const std::string kept = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(WindowSettings::default_path(), "/somewhere/config/prankhouse/settings.json");
    // A relative path is not accepted, so the answer falls back to .config. Only the end of it is
    // compared, since the part before depends on the machine.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_NE(WindowSettings::default_path().find("/.config/prankhouse/settings.json"),
              std::string::npos);
    // The environment belongs to the whole process, so later tests need it back. The checks above
    // are EXPECTs, which carry on after a failure, so this is always reached.
    if (old)
        setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

struct Broken {
    const char* text;
    const char* says; // empty: no complaint
};

// Each entry in the list of values runs as a test of its own, with its own folder.
class BrokenSettings : public WindowSettingsTest, public ::testing::WithParamInterface<Broken> {};

// Each gives the defaults where it is wrong, and says why when it is not merely missing.
TEST_P(BrokenSettings, GiveDefaultsWhereWrong) {
    std::string error;
    const WindowSettings s = WindowSettings::load(write(GetParam().text), &error);
    if (*GetParam().says)
        EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    else
        EXPECT_TRUE(error.empty()) << error;
    // The ranges are checked for every entry, whatever its fault. A volume of 7 must come back as
    // at most 1, and a sensitivity of -3 as at least kMinSensitivity.
    EXPECT_GE(s.master_volume, 0.0f);
    EXPECT_LE(s.master_volume, 1.0f);
    EXPECT_GE(s.mouse_sensitivity, WindowSettings::kMinSensitivity);
    EXPECT_LE(s.mouse_sensitivity, WindowSettings::kMaxSensitivity);
    for (const float volume : {s.music_volume, s.effects_volume}) {
        EXPECT_GE(volume, 0.0f);
        EXPECT_LE(volume, 1.0f);
    }
    EXPECT_GE(s.brightness, WindowSettings::kMinBrightness);
    EXPECT_LE(s.brightness, WindowSettings::kMaxBrightness);
    // The smallest size accepted is 320 x 180, so a width of 5 cannot come through.
    EXPECT_GE(s.width, 320);
    EXPECT_GE(s.height, 180);
}

// A number that parses but lies out of range has an empty message: it is corrected silently.
// Broken syntax, a wrong type or a top level that is no object must be reported.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSettings,
    ::testing::Values(Broken{"{\"master_volume\": ", "parse error"}, Broken{"[1, 2]", "object"},
                      Broken{"{\"invert_look\": \"yes\"}", "invert_look has the wrong type"},
                      // Past a double: nlohmann's out_of_range, not a parse error.
                      Broken{"{\"master_volume\": 1e400}", "number overflow parsing '1e400'"},
                      Broken{"{\"master_volume\": 7, \"mouse_sensitivity\": -3, \"width\": 5, "
                             "\"height\": 99999999}",
                             ""},
                      Broken{"{\"music_volume\": -1, \"effects_volume\": 3, \"brightness\": 40}",
                             ""},
                      Broken{"{\"brightness\": \"dim\"}", "brightness has the wrong type"},
                      Broken{"{}", ""}));

// One bad field is one default: the message names it and what was used instead, and says
// "using the defaults" only when the whole file was set aside.
TEST_F(WindowSettingsTest, TheMessageSaysWhatWasUsed) {
    // Every part in says must occur in the message and none in never. The width shows whether the
    // rest of the file was still used.
    struct Case {
        const char* text;
        std::vector<const char*> says, never;
        int width;
    };
    // With one bad field the file's 1600 survives; when the whole file is set aside, the default
    // 1280 returns. The second case has two bad fields, and one message must name both.
    const Case cases[] = {
        {R"({"invert_look": "yes", "width": 1600})",
         {"invert_look has the wrong type", "used false"},
         {"using the defaults"},
         1600},
        {R"({"mouse_sensitivity": [2], "width": 1500, "fullscreen": 1})",
         {"mouse_sensitivity has the wrong type", "used 1", "fullscreen has the wrong type"},
         {"using the defaults"},
         1500},
        {R"({"width": 1600)", {"parse error", "using the defaults"}, {}, 1280},
        {R"([1600])", {"must be an object", "using the defaults"}, {}, 1280},
    };
    for (const Case& c : cases) {
        std::string error;
        const WindowSettings s = WindowSettings::load(write(c.text), &error);
        for (const char* part : c.says)
            EXPECT_NE(error.find(part), std::string::npos) << c.text << ": " << error;
        for (const char* part : c.never)
            EXPECT_EQ(error.find(part), std::string::npos) << c.text << ": " << error;
        EXPECT_EQ(s.width, c.width) << c.text;
    }
}

// A pipe would be read for ever, a huge file into memory: neither is opened as settings.
TEST_F(WindowSettingsTest, APipeOrAHugeFileIsRefusedAsDefaults) {
    const fs::path pipe = dir / "pipe.json";
    // Nothing ever writes to this pipe, so a load that opened it for reading in the usual way
    // would block and hang the test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // 2^21 spaces and two braces make 2,097,154 bytes, about twice the limit. Leading spaces are
    // valid JSON, so only the size can be the reason for refusing it.
    const std::string huge = write(std::string(std::size_t{1} << 21, ' ') + "{}");
    for (const auto& [path, says] : {std::pair{pipe.string(), "is not a regular file"},
                                     std::pair{huge, "larger than 1 MiB"}}) {
        std::string error;
        const WindowSettings s = WindowSettings::load(path, &error);
        EXPECT_NE(error.find(says), std::string::npos) << error;
        EXPECT_FLOAT_EQ(s.master_volume, 1.0f);
    }
}

// Having no file yet is normal, so it gives the defaults with no message, unlike the pipe and the
// huge file above.
TEST_F(WindowSettingsTest, AMissingFileIsTheDefaults) {
    std::string error;
    const WindowSettings s = WindowSettings::load((dir / "none.json").string(), &error);
    EXPECT_TRUE(error.empty());
    EXPECT_FLOAT_EQ(s.master_volume, 1.0f);
    EXPECT_FALSE(s.controls_seen);
}

} // namespace
