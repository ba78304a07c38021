// The window as a player starts it: without a display, and under Xvfb with a playtest
// driving it and screenshots of what it drew.
#include "ProgramRun.h"
#include "app/desktop/render/SceneRenderer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <set>
#include <stb_image.h>

namespace desktop_testing {
namespace {

namespace fs = std::filesystem;

const std::string kBinary = PRANKHOUSE_BINARY;
const std::string kDir = DESKTOP_TEST_DIR;
const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY"};

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    glm::ivec3 at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Image read_png(const fs::path& file) {
    Image img;
    int channels = 0;
    stbi_uc* data = stbi_load(file.c_str(), &img.width, &img.height, &channels, 3);
    if (!data) return img;
    img.rgb.assign(data, data + static_cast<std::size_t>(img.width) * img.height * 3);
    stbi_image_free(data);
    return img;
}

bool near(glm::ivec3 a, glm::ivec3 b, int by = 3) {
    return std::abs(a.r - b.r) <= by && std::abs(a.g - b.g) <= by && std::abs(a.b - b.b) <= by;
}

glm::ivec3 sky() {
    const glm::vec3 s = desktop::SceneRenderer::kSky * 255.0f + 0.5f;
    return {static_cast<int>(s.r), static_cast<int>(s.g), static_cast<int>(s.b)};
}

bool red(glm::ivec3 c) {
    return c.r > 200 && c.g < 60 && c.b < 60;
}

// The fraction of pixels in rows [from, to) that are the sky.
double sky_share(const Image& img, int from, int to) {
    long n = 0, hits = 0;
    for (int y = from; y < to; ++y)
        for (int x = 0; x < img.width; x += 2, ++n)
            hits += near(img.at(x, y), sky());
    return n ? static_cast<double>(hits) / static_cast<double>(n) : 0;
}

struct Shots : ::testing::Test {
    fs::path dir;
    bool check_leaks = false; // under the sanitizer build: a leak fails the run
    void SetUp() override {
        // A folder of its own: two builds may run these tests at the same time.
        std::string tmpl = (fs::temp_directory_path() / "prankhouse-window-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Without a display `play` falls back to a headless game on the player's profile:
    // give it one of its own, never the real one, and never one shared with another test.
    ProgramResult play_without_display(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {kBinary, "play"};
        argv.insert(argv.end(), args.begin(), args.end());
        return run_program(argv, kNoDisplay,
                           {"PRANKHOUSE_PROFILE=" + (dir / "profile.db").string()});
    }

    // `wrapper`: a command the game runs under inside the X server (`timeout`).
    ProgramResult play_under_xvfb(const std::vector<std::string>& args,
                                  std::vector<std::string> env = {},
                                  const std::vector<std::string>& wrapper = {}) {
        // The X authority file lives in the test's own folder: left to itself, xvfb-run makes
        // and removes a folder of its own, and with several servers starting at once that
        // removal sometimes fails and replaces the game's exit status with its own (5).
        std::vector<std::string> argv = {
            "xvfb-run", "-a", "-f", (dir / "Xauthority").string(), "-s", "-screen 0 1280x720x24 -noreset"};
        argv.insert(argv.end(), wrapper.begin(), wrapper.end());
        argv.insert(argv.end(), {kBinary, "play"});
        argv.insert(argv.end(), args.begin(), args.end());
        // D-Bus and the GL driver keep allocations until exit; under a sanitizer they are
        // theirs to leak, not ours (the game's suppressions name them where leaks are looked
        // for).
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string quiet = std::string("ASAN_OPTIONS=") + (asan ? asan : "") +
                                  (asan && *asan ? ":" : "") +
                                  (check_leaks ? "detect_leaks=1" : "detect_leaks=0");
        env.push_back("SDL_AUDIODRIVER=dummy");
        env.push_back(quiet);
        return run_program(argv, {"ASAN_OPTIONS"}, env);
    }
};

TEST_F(Shots, WithoutADisplayItSaysSoInOneLine) {
    const ProgramResult r = play_without_display({});
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

// SDL falls back to drivers that show nothing when the display named does not answer: that
// is no window, as much as no display at all.
class Unseen : public Shots, public ::testing::WithParamInterface<const char*> {};

TEST_P(Unseen, AVideoDriverThatShowsNoWindowIsNoDisplay) {
    const std::string profile = "PRANKHOUSE_PROFILE=" + (dir / "profile.db").string();
    const ProgramResult r =
        run_program({kBinary, "play"}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                    {GetParam(), profile, "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Drivers, Unseen,
                         ::testing::Values("DISPLAY=:9876", "SDL_VIDEODRIVER=offscreen",
                                           "SDL_VIDEODRIVER=dummy"));

TEST_F(Shots, WithoutADisplayTheDemoPlaysInTheTerminal) {
    const ProgramResult r = play_without_display({"--or-demo", kDir + "/terminal_demo.play"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("playing the demo in the terminal"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("1 passed, 0 failed"), std::string::npos) << r.output;
}

TEST_F(Shots, WithoutADisplayTheLevelsPlayThemselvesInTheTerminal) {
    const ProgramResult r = play_without_display({"--or-autoplay", "--mode", "1"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("the game plays itself in the terminal"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("won mode 1 level 3"), std::string::npos) << r.output;
}

// `make run` without a display: no level asked for, so the road from a new profile's menu.
TEST_F(Shots, WithoutADisplayNorALevelTheRoadFromTheMenuPlaysItself) {
    const ProgramResult r = play_without_display({"--or-autoplay"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("menu: main menu shown after 6.0 s"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("menu: mode 2 chosen"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("won mode 3 level 4"), std::string::npos) << r.output;
}

TEST_F(Shots, AScriptThatFailsFailsThePlay) {
    if (!on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
    const ProgramResult r = play_under_xvfb({"--script", kDir + "/failing.play"});
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("failing.play:3: expected"), std::string::npos) << r.output;
}

TEST_F(Shots, WithoutOpenGL33ItSaysSoAndStops) {
    if (!on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
    // Xvfb's OpenGL is Mesa's, which can be told to offer less.
    const ProgramResult r =
        play_under_xvfb({"--script", kDir + "/main_menu.play"}, {"MESA_GL_VERSION_OVERRIDE=3.1"});
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find("OpenGL 3.3"), std::string::npos) << r.output;
}

TEST_F(Shots, ATinyWindowIsGrownToTheSmallestThatStillReads) {
    if (!on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
    const fs::path shot = dir / "tiny.png";
    const ProgramResult r = play_under_xvfb(
        {"--script", kDir + "/main_menu.play", "--size", "100x50", "--screenshot", shot.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    const Image img = read_png(shot);
    EXPECT_EQ(img.width, 320);
    EXPECT_EQ(img.height, 180);
}

// Mode 1 level 1 as a player meets it: OK, the intro skipped, a walk up to the gate, the
// gate opened, and then the aim on something to use, which turns the centre red.
TEST_F(Shots, ThePlayedLevelShowsTheSceneAndTheAimTurnsTheCentreRed) {
    if (!on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
    const fs::path walk = dir / "walk.png", aim = dir / "aim.png";
    ProgramResult r =
        play_under_xvfb({"--script", kDir + "/smoke_walk.play", "--screenshot", walk.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    r = play_under_xvfb({"--script", kDir + "/smoke_aim.play", "--screenshot", aim.string()});
    ASSERT_EQ(r.status, 0) << r.output;

    const Image view = read_png(walk);
    ASSERT_EQ(view.width, 1280);
    ASSERT_EQ(view.height, 720);
    std::set<int> colours;
    for (int y = 0; y < view.height; y += 4)
        for (int x = 0; x < view.width; x += 4) {
            const glm::ivec3 c = view.at(x, y);
            colours.insert((c.r << 16) | (c.g << 8) | c.b);
        }
    EXPECT_GT(colours.size(), 30u) << "a scene, not a flat fill";
    EXPECT_GT(sky_share(view, 0, view.height / 3), 0.05) << "the sky shows above";
    EXPECT_LT(sky_share(view, view.height * 3 / 4, view.height), 0.5) << "the ground shows below";
    EXPECT_FALSE(red(view.at(640, 360))) << "nothing aimed at yet";

    const Image aimed = read_png(aim);
    ASSERT_EQ(aimed.width, 1280);
    EXPECT_TRUE(red(aimed.at(640, 360)));
}

// The dining room's floor sits over the study: where the walls below end in the floor's
// plane, they must not show through it as a white outline.
TEST_F(Shots, TheDiningRoomFloorShowsNoWallFromBelow) {
    if (!on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
    const fs::path shot = dir / "floor.png";
    const ProgramResult r =
        play_under_xvfb({"--script", kDir + "/dining_floor.play", "--screenshot", shot.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    const Image img = read_png(shot);
    ASSERT_EQ(img.width, 1280);
    const glm::ivec3 floor = img.at(640, 500);
    int whiter = 0;
    glm::ivec2 first{-1};
    // The floor right of the hall's wall, left of the sideboard and the action button;
    // not the centre dot.
    for (int y = 120; y < img.height; ++y)
        for (int x = 260; x < 950; ++x) {
            if ((std::abs(x - 640) < 20 && std::abs(y - 360) < 20) || (x >= 840 && y >= 600))
                continue;
            const glm::ivec3 c = img.at(x, y);
            // The room's lamp brightens the floor towards its middle but keeps its hue: a
            // wall's white top is far bluer for its red.
            if (c.b > c.r * floor.b / std::max(floor.r, 1) + 25 && !whiter++) first = {x, y};
        }
    EXPECT_EQ(whiter, 0) << "first at " << first.x << "," << first.y;
}

// The font texture holds one channel, read as white letters with the glyphs' coverage for
// alpha: the menu's title is white strokes on the panel, neither red nor filled boxes.
TEST_F(Shots, TheMenuTitleIsWhiteLettersOnThePanel) {
    if (!on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
    const fs::path shot = dir / "menu.png";
    const ProgramResult r =
        play_under_xvfb({"--script", kDir + "/menu_title.play", "--screenshot", shot.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    const Image img = read_png(shot);
    ASSERT_EQ(img.width, 1280);
    int white = 0, panel = 0, reddish = 0, n = 0;
    for (int y = 130; y < 190; ++y)
        for (int x = 440; x < 840; ++x, ++n) {
            const glm::ivec3 c = img.at(x, y);
            white += c.r > 220 && c.g > 220 && c.b > 220;
            panel += c.r < 80 && c.g < 80 && c.b < 120;
            reddish += c.r > c.g + 80 && c.r > c.b + 80;
        }
    EXPECT_GT(white, n / 10) << "letters";
    EXPECT_LT(white, n * 7 / 20) << "not boxes (the glyphs' quads cover nearly half)";
    EXPECT_GT(panel, n * 2 / 5) << "the panel between them";
    EXPECT_EQ(reddish, 0);
}

// Paused in a window taller than the canvas: the dimming reaches over the bars too.
TEST_F(Shots, ThePauseDimmingCoversAWindowOfAnyShape) {
    if (!on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
    const fs::path shot = dir / "pause.png";
    const ProgramResult r = play_under_xvfb({"--script", kDir + "/pause_tall.play", "--size",
                                             "1280x960", "--screenshot", shot.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    const Image img = read_png(shot);
    ASSERT_EQ(img.height, 960);
    // The canvas is 1280 x 720 in the middle: bars of 120 rows above and below.
    for (int y : {5, 60, 115, 845, 900, 955}) {
        double sum = 0;
        for (int x = 0; x < img.width; ++x) {
            const glm::ivec3 c = img.at(x, y);
            sum += (c.r + c.g + c.b) / 3.0;
        }
        EXPECT_LT(sum / img.width, 90) << "row " << y << " is not dimmed";
    }
}

TEST_F(Shots, ScreenshotsAreTakenAtTheirTimes) {
    if (!on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
    const fs::path a = dir / "a.png", b = dir / "b.png";
    const ProgramResult r =
        play_under_xvfb({"--script", kDir + "/main_menu.play", "--size", "640x360", "--screenshot",
                         a.string(), "--at", "0.5", "--screenshot", b.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("screenshot " + a.string() + " at 0.5"), std::string::npos) << r.output;
    const Image first = read_png(a), last = read_png(b);
    EXPECT_EQ(first.width, 640);
    EXPECT_EQ(first.height, 360);
    EXPECT_EQ(last.width, 640);
}

// A window size in the settings file larger than the display is brought into its room, and
// the window says so.
TEST_F(Shots, ASizeFromTheSettingsFitsTheDisplay) {
    if (!on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
    if (!on_path("timeout")) GTEST_SKIP() << "timeout is missing (coreutils)";
    fs::create_directories(dir / "prankhouse");
    std::ofstream(dir / "prankhouse" / "settings.json")
        << R"({"width": 2147483648, "height": 5000, "controls_seen": true})";
    const ProgramResult r =
        play_under_xvfb({"--profile", (dir / "profile.db").string(), "--scene", "teaser"},
                        {"XDG_CONFIG_HOME=" + dir.string()}, {"timeout", "-s", "TERM", "3"});
    EXPECT_NE(r.output.find("the window's size from the settings, 16384x5000, is larger than "
                            "the display: opened at 1280x720"),
              std::string::npos)
        << r.output;
}

// Closing the window ends the game with status 0: under the sanitizer build, what the
// libraries below it keep until exit is not reported as the game's leak.
TEST_F(Shots, ClosingTheWindowEndsCleanly) {
    if (!on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
    if (!on_path("timeout")) GTEST_SKIP() << "timeout is missing (coreutils)";
    check_leaks = true;
    const ProgramResult r = play_under_xvfb(
        {"--profile", (dir / "profile.db").string(), "--scene", "teaser"},
        {"XDG_CONFIG_HOME=" + dir.string()}, {"timeout", "--preserve-status", "-s", "TERM", "3"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("LeakSanitizer"), std::string::npos) << r.output;
}

// A session played in the real window, ended by closing it (SIGTERM is SDL's quit) and
// recorded: the file is a playtest that `prankhouse run` passes.
TEST_F(Shots, ASessionRecordedInTheWindowReplaysHeadless) {
    if (!on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
    if (!on_path("timeout")) GTEST_SKIP() << "timeout is missing (coreutils)";
    const fs::path session = dir / "session.play";
    const ProgramResult r =
        play_under_xvfb({"--profile", (dir / "profile.db").string(), "--scene", "teaser", "--size",
                         "1024x768", "--record", session.string()},
                        {"XDG_CONFIG_HOME=" + dir.string()}, {"timeout", "-s", "TERM", "3"});
    ASSERT_NE(r.output.find("recorded the session to " + session.string()), std::string::npos)
        << r.output;
    std::ifstream in(session);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    // A player's session draws its seed from the device, and the recording keeps it.
    EXPECT_TRUE(std::regex_search(text, std::regex("^# run: --seed [0-9]+ --clock "))) << text;
    // The profile it started from comes between: a new player's switched-on sound.
    EXPECT_NE(text.find("\nads held\nset key Sound 1\nload teaser\nframes "), std::string::npos)
        << text;
    const ProgramResult replay = run_program({kBinary, "run", session.string()});
    EXPECT_EQ(replay.status, 0) << replay.output << text;
    EXPECT_NE(replay.output.find("1 passed, 0 failed"), std::string::npos) << replay.output;
}

} // namespace
} // namespace desktop_testing
