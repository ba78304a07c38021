/*
 * Runs the map command on a small scene saved in a temporary folder, decodes the PNG it writes and
 * compares pixels over chosen world points. A test takes settings from options(), draws with
 * render() and reads colours through Image::at(). Colours are compared with one another, not with
 * fixed values, so the tests don't depend on one palette. The last test calls the command directly
 * and checks its status, its message and that no file is left behind.
 */
#include "app/map/MapCommand.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A 16 x 14 m plot: a lawn, a ground-floor wall at x = 4, a first-floor wall at x = 12 on a
// slab, a door with its zone, an exit, one item of level 1-1 (hidden, as the level manager
// leaves it) and one target of level 1-2.
const char* kScene = R"({ "objects": [
  { "name": "Lawn", "position": [8, -0.05, 7], "components": [
      { "class": "Shape", "size": [16, 0.1, 14], "colour": [0.4, 0.7, 0.3, 1] },
      { "class": "Collider", "size": [16, 0.1, 14] } ] },
  { "name": "House", "children": [
      { "name": "Walls", "children": [
          { "name": "West", "position": [4, 1.5, 7], "components": [
              { "class": "Collider", "size": [0.4, 3, 10] } ] } ] },
      { "name": "Upstairs", "children": [
          { "name": "Slab", "position": [13, 2.9, 7], "components": [
              { "class": "Collider", "size": [6, 0.2, 10] } ] },
          { "name": "Walls", "children": [
              { "name": "East", "position": [12, 4.5, 7], "components": [
                  { "class": "Collider", "size": [0.4, 3, 10] } ] } ] } ] },
      { "name": "door1", "position": [4, 0, 12], "components": [
          { "class": "Animator", "clip": "door", "amount": 90 } ], "children": [
          { "name": "Leaf", "position": [0.5, 1, 0], "components": [
              { "class": "Collider", "size": [0.96, 2, 0.05], "dynamic": true } ] } ] },
      { "name": "Zone", "tag": "door1", "position": [4.5, 1.25, 12], "components": [
          { "class": "Collider", "size": [2, 2.5, 2], "is_trigger": true } ] },
      { "name": "Exit", "tag": "exit_point", "position": [14, 1.25, 1], "components": [
          { "class": "Collider", "size": [2, 2.5, 1.5], "is_trigger": true } ] } ] },
  { "name": "Levels", "children": [
      { "name": "M1L1", "active": false, "children": [
          { "name": "mouse_trap", "tag": "mouse_trap", "position": [8, 0.5, 4], "components": [
              { "class": "Collider", "size": [0.3, 0.1, 0.2], "dynamic": true },
              { "class": "Animator", "clip": "lift", "enabled": false } ] } ] },
      { "name": "M1L2", "children": [
          { "name": "bowl", "tag": "bowldetect", "position": [8, 0.5, 10], "components": [
              { "class": "Collider", "size": [0.3, 0.1, 0.3], "dynamic": true } ] } ] } ] },
  { "name": "StartMarks", "children": [ { "name": "M1L1", "position": [2, 0, 2] } ] }
]})";

// Owns the decoded picture and frees it with stb's own function; the unique_ptr makes it
// move-only. The pixels are null when decoding failed, so a test must check them before it calls
// at().
struct Image {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    // The pixel over the world point (x, z): 20 px a metre, a 1 m margin, +z up.
    std::array<int, 3> at(float x, float z) const {
        // Rows count from the top while z grows upwards, hence the subtraction from the plot's 14
        // m plus the margin. The point (4, 7) gives px = 5 * 20 = 100 and py = 8 * 20 = 160. The
        // point must lie inside the picture.
        const int px = static_cast<int>((x + 1) * 20), py = static_cast<int>((14 + 1 - z) * 20);
        // Four bytes a pixel, because render() makes stb_image deliver four channels whatever the
        // PNG holds; the fourth is dropped.
        const unsigned char* p = pixels.get() + (py * width + px) * 4;
        return {p[0], p[1], p[2]};
    }
};

int brightness(std::array<int, 3> c) {
    return c[0] + c[1] + c[2];
}

class MapCommandTest : public testing::Test {
protected:
    MapCommandTest() {
        // mkdtemp writes the folder's real name over the X's, so it needs a writable string and
        // not a literal.
        std::string pattern = (fs::path(testing::TempDir()) / "map-command-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        std::ofstream(dir_ / "game_play.json") << kScene;
    }
    ~MapCommandTest() override {
        // With an error code remove_all doesn't throw, which would end the program if it happened
        // in a destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Floor, mode and level go into the file name (options(0, 1, 1) writes map-011.png), so two
    // maps drawn in one test don't overwrite each other.
    app::MapOptions options(int floor, int mode = 0, int level = 0) const {
        app::MapOptions o;
        o.floor = floor;
        o.mode = mode;
        o.level = level;
        o.out = (dir_ / ("map-" + std::to_string(floor) + std::to_string(mode) +
                         std::to_string(level) + ".png"))
                    .string();
        o.scenes_dir = dir_.string();
        return o;
    }

    // Returns a value, so it can't use the ASSERT macros; a failure is only recorded here and the
    // caller has to stop on null pixels itself.
    Image render(const app::MapOptions& o) {
        std::ostringstream err;
        EXPECT_EQ(app::run_map_command(o, err), 0) << err.str();
        Image image;
        int channels = 0;
        image.pixels.reset(stbi_load(o.out.c_str(), &image.width, &image.height, &channels, 4));
        EXPECT_NE(image.pixels, nullptr) << o.out << " is no PNG";
        return image;
    }

    fs::path dir_;
};

TEST_F(MapCommandTest, DrawsTheFloorToScaleWithDarkWalls) {
    const Image image = render(options(0));
    ASSERT_NE(image.pixels, nullptr);
    // 18 m by 16 m with the margins, and the legend on the right
    EXPECT_EQ(image.width, 18 * 20 + 240);
    EXPECT_EQ(image.height, 16 * 20);
    // The first point is the middle of the west wall, which covers x 3.8 to 4.2 and z 2 to 12; the
    // second is bare lawn.
    const auto wall = image.at(4, 7), lawn = image.at(6.5f, 7.5f);
    EXPECT_NE(wall, lawn);
    EXPECT_LT(brightness(wall), brightness(lawn) / 2);
}

TEST_F(MapCommandTest, EachFloorShowsOnlyItsOwnStorey) {
    const Image ground = render(options(0)), first = render(options(1));
    ASSERT_NE(ground.pixels, nullptr);
    ASSERT_NE(first.pixels, nullptr);
    // the first-floor wall stands on the slab; below it the lawn goes on
    EXPECT_EQ(ground.at(12, 7.5f), ground.at(6.5f, 7.5f));
    // Both points lie on the slab, which covers x 10 to 16, so the difference comes from the wall
    // alone.
    EXPECT_LT(brightness(first.at(12, 7.5f)), brightness(first.at(13.5f, 7.5f)) / 2);
    // and the ground-floor wall is not drawn upstairs, where there is no floor at all
    EXPECT_EQ(first.at(4, 7), first.at(1.5f, 7.5f));
    // Keeps the check above from passing on an empty picture: the slab must look different from a
    // place without a floor.
    EXPECT_NE(first.at(13.5f, 7.5f), first.at(1.5f, 7.5f));
}

TEST_F(MapCommandTest, ALevelAddsOnlyItsOwnThingsWhateverTheirActiveFlag) {
    // Level 1-1 is inactive in the scene and level 1-2 is active, so a map that went by the flag
    // would show the wrong one of the two.
    const Image none = render(options(0)), level = render(options(0, 1, 1));
    ASSERT_NE(none.pixels, nullptr);
    ASSERT_NE(level.pixels, nullptr);
    EXPECT_NE(level.at(8, 4), none.at(8, 4)) << "the hidden mouse trap of level 1-1";
    EXPECT_EQ(level.at(8, 10), none.at(8, 10)) << "the bowl belongs to level 1-2";
    EXPECT_EQ(none.at(8, 10), none.at(6.5f, 10.5f)) << "no level: no bowl either";
    EXPECT_NE(level.at(2, 2), none.at(2, 2)) << "the start mark";
}

TEST_F(MapCommandTest, RefusesWhatItCannotDraw) {
    struct Case {
        const char* what;
        app::MapOptions options;
        int status;
        const char* message;
        // False for /dev/full, a device that exists before and after the command, so its presence
        // says nothing.
        bool leaves_no_file = true;
    };
    // Level 4 of mode 1 is refused as an option with status 2. Level 4 of mode 3 is accepted as
    // one and fails later with status 1, because the scene has no such level.
    app::MapOptions no_floor = options(2), no_level = options(0, 1, 4), no_out = options(0);
    no_out.out.clear();
    app::MapOptions no_scene = options(0), unwritable = options(0), missing = options(0, 3, 4);
    no_scene.scenes_dir = (dir_ / "nowhere").string();
    unwritable.out = (dir_ / "no-such-dir" / "map.png").string();
    app::MapOptions full_disk = options(0);
    full_disk.out = "/dev/full"; // every write fails as on a full disk
    const Case cases[] = {
        {"floor 2", no_floor, 2, "--floor must be 0 or 1"},
        {"level 4 of mode 1", no_level, 2, "no level 4 in mode 1"},
        {"no file name", no_out, 2, "--out"},
        {"no scene", no_scene, 1, "game_play.json"},
        {"no folder for the file", unwritable, 1, "cannot write"},
        {"a level the scene lacks", missing, 1, "no /Levels/M3L4"},
        {"a full disk", full_disk, 1, "cannot write /dev/full", false},
    };
    for (const Case& c : cases) {
        std::ostringstream err;
        EXPECT_EQ(app::run_map_command(c.options, err), c.status) << c.what;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.what << ": " << err.str();
        if (c.leaves_no_file) {
            EXPECT_FALSE(fs::exists(c.options.out)) << c.what;
        }
    }
}

} // namespace
