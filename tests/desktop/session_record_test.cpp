// A session played through the window's controls, recorded as a playtest, and that playtest
// replayed headless: the same scene, the same profile keys, the player where he stood.
#include "app/desktop/PlayControls.h"
#include "app/desktop/SessionRecorder.h"
#include "app/playtest/PlaytestParser.h"
#include "app/playtest/PlaytestRunner.h"
#include "app/session/FrameDriver.h"
#include "app/session/Session.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "game/GameClasses.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using desktop::ControlPress;
using desktop::FrameInput;
using desktop::MenuKey;

std::unique_ptr<engine::Engine> fresh() {
    game::register_game_classes();
    app::SessionOptions options;
    options.nav_cache_dir = "";
    return app::make_engine(options);
}

std::string keys(engine::Engine& e) {
    std::string out;
    for (const auto& k : e.profile().list())
        out += k.key + "=" +
               (k.number ? std::to_string(*k.number) : "\"" + k.text.value_or("") + "\"") + "\n";
    return out;
}

// What a player does, frame by frame: OK on the instruction panel, Skip on the intro, a walk
// up the garden path turning a little, a pause and a resume, the action button by the door.
FrameInput player_at(int frame) {
    FrameInput in;
    if (frame % 30 == 10 && frame < 400) in.menu.push_back(MenuKey::Confirm); // OK, Skip
    if (frame >= 420 && frame < 700) {
        in.move = {0.2f, 1.0f};
        if (glm::length(in.move) > 1) in.move /= glm::length(in.move);
        in.look = {frame % 3 == 0 ? 0.35f : 0.0f, frame % 7 == 0 ? -0.2f : 0.0f};
    }
    if (frame == 500) in.presses.push_back({ControlPress::Kind::Pause});
    if (frame == 530) in.presses.push_back({ControlPress::Kind::Pause});
    if (frame == 560) in.menu.push_back(MenuKey::Back);
    if (frame == 690 || frame == 720) in.presses.push_back({ControlPress::Kind::Action});
    return in;
}

TEST(SessionRecord, ARecordedSessionReplaysHeadlessToTheSameEnd) {
    auto played = fresh();
    played->profile().set_int("SelectMode", 1);
    played->profile().set_int("SelectLevel", 1);
    played->profile().set_int("Coins", 7);
    played->load_scene("game_play");
    desktop::PlayControls controls;
    const desktop::CanvasLayout canvas = desktop::CanvasLayout::fit({1280, 720});
    desktop::SessionRecorder recorder(*played, 1, "2026-01-01T12:00:00+00:00");
    app::FixedFrames frames(60);
    for (int f = 0; f < 900; ++f) {
        const FrameInput in = player_at(f);
        recorder.before(*played, in, canvas, controls);
        controls.apply(*played, in, canvas);
        played->run_frame(frames.next());
        recorder.after(*played);
    }
    const std::string text = recorder.text();
    ASSERT_NE(text.find("# run: --seed 1 --clock 2026-01-01T12:00:00+00:00"), std::string::npos);
    ASSERT_NE(text.find("\nmove "), std::string::npos) << text;
    ASSERT_NE(text.find("\nlook "), std::string::npos) << text;
    ASSERT_NE(text.find("\ntap playUI.pause"), std::string::npos) << text;

    auto replayed = fresh();
    app::ParseResult parsed = app::parse_playtest("recorded.play", text, app::default_scenes_dir());
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front() << "\n" << text;
    const app::ScriptResult r = app::run_script(*replayed, parsed.script, 60);
    ASSERT_TRUE(r.passed) << r.line << ": " << r.message << "\n" << text;

    EXPECT_EQ(replayed->time().unscaled_now(), played->time().unscaled_now()) << "as many frames";
    EXPECT_EQ(replayed->scene().name(), played->scene().name());
    EXPECT_EQ(keys(*replayed), keys(*played));
    const auto* a = desktop::PlayControls::player(*played);
    const auto* b = desktop::PlayControls::player(*replayed);
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (a) {
        EXPECT_LT(glm::distance(a->position(), b->position()), 1e-4f);
    }
}

} // namespace
