// The window's Settings page driven as a player drives it, by the mouse on its controls in
// a real ImGui frame (no GPU: the frames are built, never rendered): each control changes
// its setting, stays in range, reaches what it steers, and the file is written on Done.
#include "DesktopFixture.h"
#include "app/desktop/audio/AudioMixer.h"
#include "app/desktop/input/InputMapper.h"
#include "app/desktop/input/PadMapper.h"
#include "app/desktop/pages/Catalogue.h"
#include "app/desktop/pages/SettingsPage.h"
#include "app/desktop/pages/SettingsPageView.h"
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <imgui.h>
#include <imgui_internal.h>

namespace desktop_testing {
namespace {

namespace fs = std::filesystem;
using desktop::SettingsPage;
using desktop::SettingsPageView;
using desktop::WindowSettings;

// Both scenes play at volume 1 and differ just in the object's name and the clip, so a difference
// in how the sliders affect them comes from the clip.
const char* kScene = R"({"objects": [
  {"name": "door", "components": [{"class": "AudioSource", "clip": "door", "volume": 1}]}
]})";
const char* kMusicScene = R"({"objects": [
  {"name": "music", "components": [{"class": "AudioSource", "clip": "menu_music", "volume": 1}]}
]})";

// Holds a page wired to a real input mapper, pad mapper and mixer, while the window, language and
// brightness requests are just written to lists. Each simulated mouse step runs a whole ImGui
// frame, and the boxes reported by that frame tell the next step where to point. A control must
// therefore have been drawn before it can be clicked.
struct SettingsPageTest : DesktopFixture {
    fs::path dir;
    // Lies in a subfolder that SetUp doesn't create, so saving has to make the folder as well.
    std::string file;
    desktop::InputMapper input;
    desktop::PadMapper pad;
    desktop::AudioMixer mixer{8000};
    std::vector<std::pair<bool, glm::ivec2>> window_asked; // fullscreen, size
    std::vector<std::string> languages_asked;
    std::vector<float> brightness_asked;
    std::unique_ptr<SettingsPage> page;
    std::vector<SettingsPageView::Drawn> drawn;
    bool open = true;
    // Owned by the ImGui context's font atlas, so it is invalid once TearDown destroys the
    // context.
    ImFont* font = nullptr;
    const desktop::CanvasLayout canvas = desktop::CanvasLayout::fit({1280, 720});

    void SetUp() override {
        DesktopFixture::SetUp();
        std::string tmpl = (fs::temp_directory_path() / "prankhouse-page-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and
        // afterwards tmpl holds the real path.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        file = (dir / "prankhouse" / "settings.json").string();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Keeps ImGui from saving its window layout to an ini file in the working directory.
        io.IniFilename = nullptr;
        io.DisplaySize = {1280, 720};
        // ImGui wants a positive time step, and no real clock runs here.
        io.DeltaTime = 1.0f / 60;
        font = io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h); // builds the atlas NewFrame needs
        open_page(WindowSettings{});
    }
    void TearDown() override {
        ImGui::DestroyContext();
        fs::remove_all(dir);
    }
    void open_page(const WindowSettings& s) {
        page = std::make_unique<SettingsPage>(s, file);
        // The targets are given by position, so their order must match the struct's. The two null
        // ones are simply not steered in these tests.
        page->steer({&input, &pad, &mixer, nullptr,
                     [this](bool full, glm::ivec2 size) {
                         window_asked.push_back({full, size});
                     },
                     [this](const std::string& language) { languages_asked.push_back(language); },
                     nullptr,
                     [this](float brightness) { brightness_asked.push_back(brightness); }});
        frame(); // laid out once before anything is pointed at
    }
    // Runs one frame with whatever input the io holds at that moment. The list is cleared first,
    // so it describes this frame alone, and `open` turns false in the frame where Done is
    // released.
    void frame() {
        ImGui::NewFrame();
        drawn.clear();
        open = SettingsPageView::draw(*page, canvas, font, &drawn);
        ImGui::EndFrame();
    }
    glm::vec4 box(const std::string& label) const {
        for (const auto& d : drawn)
            if (d.label == label) return d.box;
        // ADD_FAILURE marks the test as failed but lets it run on, so an empty box is returned and
        // the pointer goes to the top left corner.
        ADD_FAILURE() << "no control " << label;
        return {};
    }
    // At `across` of the control's width, halfway down.
    ImVec2 at(const std::string& label, float across) const {
        // The box holds left, top, right and bottom. From x 400 to 600, an `across` of 0.25 gives
        // 400 + 200 * 0.25 = 450.
        const glm::vec4 b = box(label);
        return {b.x + (b.z - b.x) * across, (b.y + b.w) / 2};
    }
    // The state is set before the frame because NewFrame works out presses and releases by
    // comparing it with the frame before.
    void pointer(ImVec2 p, bool down) {
        ImGui::GetIO().MousePos = p;
        ImGui::GetIO().MouseDown[0] = down;
        frame();
    }
    void click(const std::string& label, float across = 0.5f) {
        // Hover, press and release take a frame each: ImGui needs to see the button change between
        // frames, and a button acts on the release. The position is looked up anew each time, in
        // case the layout has shifted.
        pointer(at(label, across), false);
        pointer(at(label, across), true);
        pointer(at(label, across), false);
    }
    // Pressed on the control, moved to `to` and let go there.
    void drag(const std::string& label, float from, ImVec2 to) {
        // `to` may lie outside the control: a slider that was pressed keeps following the pointer
        // until it is let go.
        pointer(at(label, from), false);
        pointer(at(label, from), true);
        pointer(to, true);
        pointer(to, false);
    }
    // Gives the peak of the first 2000 mixed samples. The scene is loaded anew on each call, so
    // the clip starts from its beginning and two calls compare the same stretch of sound. Tests
    // divide one peak by another, which cancels the clip's own level and leaves the volume
    // setting.
    float loudness(const char* scene = kScene, const char* source = "/door") {
        load(scene);
        // This is the base fixture's at(), which finds a scene object by path, not the one here
        // that takes a label and a fraction.
        at(source).get<engine::AudioSource>()->play();
        mixer.follow(*engine_);
        std::vector<float> out(2000);
        mixer.mix(out.data(), static_cast<int>(out.size()));
        float loudest = 0;
        for (float v : out)
            loudest = std::max(loudest, std::fabs(v));
        return loudest;
    }
    using DesktopFixture::at;
    // The degrees a captured mouse moved up by 10 points turns the view.
    glm::vec2 look_for_mouse_up() {
        input.set_captured(true);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = 10;
        // SDL counts y downwards, so a negative step is a movement up.
        e.motion.yrel = -10;
        input.handle(e);
        return input.take().look;
    }
};

TEST_F(SettingsPageTest, TheVolumeSliderSetsTheMasterVolumeOfTheSound) {
    const float full = loudness();
    // A clip that was nearly silent would make the ratios below meaningless.
    ASSERT_GT(full, 0.05f);
    click("Master volume", 0.25f);
    // The tolerance is for the slider's grab: its width and padding keep a quarter of the box from
    // being exactly a quarter of the range. The mix is then compared with the value actually set,
    // not with 0.25.
    EXPECT_NEAR(page->settings().master_volume, 0.25f, 0.04f);
    EXPECT_NEAR(loudness() / full, page->settings().master_volume, 0.01f) << "the mix follows";
    // Dragged past its ends it stops at them.
    drag("Master volume", 0.5f, {at("Master volume", 0).x - 400, at("Master volume", 0).y});
    EXPECT_EQ(page->settings().master_volume, 0.0f);
    EXPECT_EQ(loudness(), 0.0f);
    drag("Master volume", 0.5f, {at("Master volume", 1).x + 400, at("Master volume", 1).y});
    EXPECT_EQ(page->settings().master_volume, 1.0f);
}

// The music and the effects each have their own volume, under the master's.
TEST_F(SettingsPageTest, TheMusicAndEffectsSlidersSetTheirOwnSoundsApart) {
    const auto music = [this] { return loudness(kMusicScene, "/music"); };
    // Both peaks are taken before a slider is touched, as the full level the later ones are
    // divided by.
    const float effects_full = loudness(), music_full = music();
    ASSERT_GT(effects_full, 0.05f);
    ASSERT_GT(music_full, 0.02f);
    click("Music", 0.25f);
    EXPECT_NEAR(page->settings().music_volume, 0.25f, 0.04f);
    EXPECT_NEAR(music() / music_full, page->settings().music_volume, 0.01f);
    EXPECT_FLOAT_EQ(loudness(), effects_full) << "the effects keep theirs";
    click("Effects", 0.5f);
    EXPECT_NEAR(loudness() / effects_full, page->settings().effects_volume, 0.01f);
    click("Master volume", 0.5f);
    // The volumes multiply: with the master at 0.5 and the music at 0.25, the music plays at 0.125
    // of its full peak.
    EXPECT_NEAR(music() / music_full,
                page->settings().master_volume * page->settings().music_volume, 0.01f);
}

TEST_F(SettingsPageTest, TheBrightnessSliderAsksTheViewWithinItsRange) {
    // open_page steers the page once, and that alone passes the starting brightness on, before a
    // control is used.
    ASSERT_EQ(brightness_asked, (std::vector<float>{1.0f})) << "given once as the page steers";
    drag("Brightness", 0.5f, {at("Brightness", 1).x + 300, at("Brightness", 1).y});
    EXPECT_EQ(page->settings().brightness, WindowSettings::kMaxBrightness);
    EXPECT_EQ(brightness_asked.back(), WindowSettings::kMaxBrightness);
    // The setter keeps to the range as well, so a value that doesn't come from the slider can't
    // leave it.
    page->set_brightness(-3);
    EXPECT_EQ(brightness_asked.back(), WindowSettings::kMinBrightness);
}

TEST_F(SettingsPageTest, TheSensitivitySliderScalesTheLookAndATypedNumberStaysInRange) {
    const glm::vec2 before = look_for_mouse_up();
    drag("Mouse sensitivity", 0.5f,
         {at("Mouse sensitivity", 1).x + 200, at("Mouse sensitivity", 1).y});
    EXPECT_EQ(page->settings().mouse_sensitivity, WindowSettings::kMaxSensitivity);
    const glm::vec2 after = look_for_mouse_up();
    // The look grows in proportion to the sensitivity. The ratio equals the maximum itself because
    // a new page starts at a sensitivity of 1.
    EXPECT_NEAR(after.x / before.x, WindowSettings::kMaxSensitivity, 1e-4f);
    EXPECT_GT(after.y, 0) << "up looks up";

    // Ctrl+click types a number in: one far out of range is brought into it.
    ImGuiIO& io = ImGui::GetIO();
    // Ties ImGui's Enter to slot 1 of KeysDown, which the test sets by hand further down.
    io.KeyMap[ImGuiKey_Enter] = 1;
    io.KeyCtrl = true;
    click("Mouse sensitivity");
    // Ctrl has to be up before the typing, as ImGui's text field ignores characters while it is
    // held.
    io.KeyCtrl = false;
    for (char c : std::string("0.01")) // over the number, selected as the field opens
        io.AddInputCharacter(static_cast<unsigned char>(c));
    // The first frame takes in the characters, the next sees Enter go down and accepts the number,
    // and the last lets the key go.
    frame();
    io.KeysDown[1] = true;
    frame();
    io.KeysDown[1] = false;
    frame();
    EXPECT_EQ(page->settings().mouse_sensitivity, WindowSettings::kMinSensitivity);
    EXPECT_NEAR(look_for_mouse_up().x / before.x, WindowSettings::kMinSensitivity, 1e-4f);
}

TEST_F(SettingsPageTest, InvertLookFlipsTheMouseAndThePad) {
    ASSERT_GT(look_for_mouse_up().y, 0);
    click("Invert look");
    EXPECT_TRUE(page->settings().invert_look);
    EXPECT_LT(look_for_mouse_up().y, 0) << "the mouse up now looks down";
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTY;
    // SDL's stick axes are negative upwards, so this is the pad's match for the mouse moved up.
    stick.caxis.value = -32767; // pushed up
    pad.handle(stick);
    EXPECT_LT(pad.look(0.5).y, 0) << "and so does the pad's stick";
    click("Invert look");
    EXPECT_FALSE(page->settings().invert_look);
    EXPECT_GT(look_for_mouse_up().y, 0);
}

TEST_F(SettingsPageTest, FullscreenAndTheSizesAskTheWindow) {
    click("1600x900");
    EXPECT_EQ(page->settings().width, 1600);
    EXPECT_EQ(page->settings().height, 900);
    click("Fullscreen");
    EXPECT_TRUE(page->settings().fullscreen);
    click("960x540"); // chosen while fullscreen: the size it gets when it leaves
    click("Fullscreen");
    // Each request carries both the mode and the size, so leaving fullscreen brings the 960x540
    // chosen meanwhile, not the 1600x900 from before.
    const std::vector<std::pair<bool, glm::ivec2>> asked = {
        {false, {1600, 900}}, {true, {1600, 900}}, {true, {960, 540}}, {false, {960, 540}}};
    EXPECT_EQ(window_asked, asked);
    click("960x540");
    EXPECT_EQ(window_asked.size(), asked.size()) << "the size it has asks nothing";
}

// 1920x1080 on a 1280x720 display pushed Done off the screen: only sizes that fit are offered.
TEST_F(SettingsPageTest, OnlySizesThatFitTheDisplayAreOffered) {
    // A size equal to the display's still counts as fitting, so 1280x720 stays on offer.
    page->set_display({1280, 720});
    frame();
    const auto offered = [this](const std::string& label) {
        return std::any_of(drawn.begin(), drawn.end(),
                           [&](const SettingsPageView::Drawn& d) { return d.label == label; });
    };
    EXPECT_TRUE(offered("960x540"));
    EXPECT_TRUE(offered("1280x720"));
    EXPECT_FALSE(offered("1600x900"));
    EXPECT_FALSE(offered("1920x1080"));
    page->set_window_size({1920, 1080}); // asked some other way: not applied
    // The list is still empty, so neither opening the page nor setting the display asks the window
    // for anything.
    EXPECT_TRUE(window_asked.empty());
    page->set_display({800, 450}); // nothing fits: the smallest is still there
    EXPECT_EQ(page->offered_sizes(), (std::vector<glm::ivec2>{{960, 540}}));
}

TEST_F(SettingsPageTest, TheLanguageIsChosenOnThePageAndKept) {
    click("Français");
    click("English");
    click("English"); // the one it has asks nothing
    click("Device's");
    // The device's own language is passed on and stored as an empty string. Four clicks give three
    // requests, as the second English is dropped.
    EXPECT_EQ(languages_asked, (std::vector<std::string>{"fr", "en", ""}));
    click("Français");
    click("Done");
    // Done just ends the page's drawing; the file is read back only after close(), which reports
    // whether it succeeded.
    ASSERT_TRUE(page->close());
    EXPECT_EQ(WindowSettings::load(file).language, "fr");
    std::ofstream(file) << R"({"language": "../../etc"})"; // no language of ours: the device's
    EXPECT_EQ(WindowSettings::load(file).language, "");
}

TEST_F(SettingsPageTest, TheQualityRowChoosesALevelAndKeepsIt) {
    std::vector<std::string> asked;
    SettingsPage::Targets targets;
    targets.quality = [&](const std::string& q) { asked.push_back(q); };
    // Replaces the targets given in open_page, so from here on the page steers the quality alone.
    // Steering reports no quality by itself, otherwise the list below would start with an extra
    // entry.
    page->steer(targets);
    click("Fast");
    click("Fast"); // the one it has asks nothing
    click("Balanced");
    page->set_quality("Ultra"); // no level of ours
    EXPECT_EQ(asked, (std::vector<std::string>{"Fast", "Balanced"}));
    click("Done");
    ASSERT_TRUE(page->close());
    EXPECT_EQ(WindowSettings::load(file).quality, "Balanced");
    // No close() follows: the measured level must already be in the file when it is read back, in
    // place of the chosen Balanced.
    ASSERT_TRUE(page->set_measured_quality("Full")) << "the first measure is kept at once";
    EXPECT_EQ(WindowSettings::load(file).quality, "Full");
}

// In French the language choices ran past the page's right edge: every control stays on it.
TEST_F(SettingsPageTest, EveryControlStaysOnThePageInEveryLanguage) {
    for (const char* language : {"en", "fr"}) {
        const auto words = desktop::Catalogue::read(desktop::Catalogue::default_locale_dir() + "/" +
                                                    language + "/LC_MESSAGES/prankhouse.mo");
        ASSERT_TRUE(words) << language;
        ImGui::NewFrame();
        drawn.clear();
        // Drawn directly because frame() passes no catalogue, and the labels' widths depend on the
        // words.
        SettingsPageView::draw(*page, canvas, font, &drawn, &*words);
        ImGui::EndFrame();
        // Found by the name the view gives its window, so renaming it there breaks this lookup.
        const ImGuiWindow* box = ImGui::FindWindowByName("##settings");
        ASSERT_NE(box, nullptr);
        const float right = box->Pos.x + box->Size.x, bottom = box->Pos.y + box->Size.y;
        // Without a minimum, a page that reported no controls would pass the loop below unchecked.
        ASSERT_GE(drawn.size(), 12u);
        for (const auto& d : drawn) {
            EXPECT_LE(d.box.z, right) << language << ": " << d.label;
            EXPECT_LE(d.box.w, bottom) << language << ": " << d.label;
            EXPECT_GE(d.box.x, box->Pos.x) << language << ": " << d.label;
        }
    }
}

TEST_F(SettingsPageTest, DoneWritesTheFileOnlyAfterAChange) {
    click("Invert look");
    click("1920x1080");
    click("Master volume", 0.5f);
    EXPECT_FALSE(fs::exists(file)) << "written when the page closes, not at every change";
    click("Done");
    // `open` holds what the last frame's draw returned, here the one in which Done was let go.
    EXPECT_FALSE(open);
    ASSERT_TRUE(page->close());
    std::string error;
    const WindowSettings back = WindowSettings::load(file, &error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_TRUE(back.invert_look);
    EXPECT_EQ(back.width, 1920);
    EXPECT_FLOAT_EQ(back.master_volume, page->settings().master_volume);

    // Opened and closed untouched, a damaged file is left for the player to see.
    std::ofstream(file) << "{ damaged";
    // The page is built from whatever the damaged file loads as. Had closing it saved those
    // settings, the player's text would be overwritten.
    open_page(WindowSettings::load(file));
    click("Done");
    EXPECT_FALSE(open);
    // Having nothing to write counts as success, so close() is true here too.
    ASSERT_TRUE(page->close());
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{ damaged");
}

} // namespace
} // namespace desktop_testing
