// A behaviour for engine tests: writes what happens to it into a shared journal.
#pragma once

#include "engine/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class Probe : public engine::Behaviour {
    ENGINE_CLASS(Probe)
public:
    // Static, so it outlives each test's engine. EngineFixture::SetUp() empties it, but the
    // statics below keep their values from one test to the next.
    static std::vector<std::string> journal;
    static int shared_count; // a class-level field
    // Class-level references, set by each probe as it wakes.
    static Probe* Instance;
    static engine::SceneObject* last_woken;

    static void bind(engine::ClassBuilder<Probe>& c) {
        c.static_field("shared_count", &shared_count);
        c.static_field("Instance", &Instance);
        c.static_field("last_woken", &last_woken);
        c.field("label", &Probe::label);
        c.field("delay", &Probe::delay);
        c.field("prices", &Probe::prices);
        // Optional references may be left out of the scene, and code that uses them has to allow
        // for null; Needy's target carries no such mark.
        c.field("switch_on", &Probe::switch_on).optional = true;
        c.field("peer", &Probe::peer).optional = true;
        c.field("hide_on_awake", &Probe::hide_on_awake);
        c.op("ping", &Probe::ping);
        c.op("bump", &Probe::bump);
    }

    // The references are set before the object hides itself, so they name a hidden probe too. With
    // several probes, the last to wake stays in them.
    void awake() override {
        note("awake");
        Instance = this;
        last_woken = &object();
        if (hide_on_awake) object().set_active(false);
    }
    void start() override { note("start"); }
    void update() override {
        note("update");
        // Tested on every update, so an object that is switched off again comes back on this
        // probe's next update.
        if (switch_on && !switch_on->active()) switch_on->set_active(true);
    }
    void fixed_update() override { note("fixed"); }
    void on_trigger_enter(engine::Collider& other) override {
        note("enter " + other.object().name());
    }
    void on_trigger_exit(engine::Collider& other) override {
        note("exit " + other.object().name());
    }
    void on_collision_enter(engine::Collider& other) override {
        note("touch " + other.object().name());
    }
    void on_application_pause(bool paused) override { note(paused ? "pause" : "resume"); }
    void ping() { note("ping"); }
    void bump(int by) { shared_count += by; }

    // A probe labelled "a" that wakes in frame 0 writes "a:awake@0"; journal_of() relies on this
    // form.
    void note(const std::string& what) {
        journal.push_back(label + ":" + what + "@" + std::to_string(engine().frame_count()));
    }
    using Behaviour::invoke;
    using Behaviour::start_routine;

    std::string label;
    float delay = 0;
    std::vector<std::int32_t> prices;
    engine::SceneObject* switch_on = nullptr;
    Probe* peer = nullptr;
    bool hide_on_awake = false;
};

// A behaviour whose reference the scene must set.
class Needy : public engine::Behaviour {
    ENGINE_CLASS(Needy)
public:
    static void bind(engine::ClassBuilder<Needy>& c) { c.field("target", &Needy::target); }
    engine::SceneObject* target = nullptr;
};

// An engine with a scene built from JSON text; frames of exactly 1/fps s.
struct EngineFixture : ::testing::Test {
    std::unique_ptr<engine::Engine> engine_ =
        std::make_unique<engine::Engine>(engine::EngineConfig{});
    // Read anew for each frame, so a test may change it between calls to frames(). At 500, a frame
    // lasts 2 ms.
    int fps = 500;

    // GoogleTest runs this before it builds the suite's first fixture, so the classes are
    // registered before any scene names them.
    static void SetUpTestSuite();
    void SetUp() override { Probe::journal.clear(); }

    engine::Scene& load(const std::string& json, const std::string& name = "test") {
        return engine_->adopt_scene(engine::load_scene_text(*engine_, json, name + ".json", name));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_->run_frame(engine::kTicksPerSecond / fps);
    }
    // The path must name an object that carries a Probe: neither lookup is checked for null.
    Probe& probe(const std::string& path) { return *engine_->scene().at_path(path)->get<Probe>(); }
    // Keeps the journal's order and cuts off the label, so "a:awake@0" comes back as "awake@0".
    // The colon in the prefix stops "a" from also matching the lines of a probe labelled "ab".
    std::vector<std::string> journal_of(const std::string& label) const {
        std::vector<std::string> out;
        for (auto& line : Probe::journal)
            if (line.rfind(label + ":", 0) == 0) out.push_back(line.substr(label.size() + 1));
        return out;
    }
};

} // namespace testing_support
