#include "engine/Engine.h"

#include "engine/core/Behaviour.h"
#include "engine/profile/MemoryProfileStore.h"
#include "engine/scene/SceneLoader.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {

Engine::Engine(EngineConfig config)
    : scenes_dir_(std::move(config.scenes_dir)), nav_cache_dir_(std::move(config.nav_cache_dir)),
      profile_(config.profile ? std::move(config.profile) : std::make_unique<MemoryProfileStore>()),
      clock_(config.clock_start), random_(config.seed), physics_(std::make_unique<Physics>()),
      navigation_(std::make_unique<Navigation>()) {
    log_.set_clock([this] { return ticks_to_seconds(time_.unscaled_now()); });
}

Engine::~Engine() {
    music_.reset();
    navigation_->unload();
    physics_->unload();
    scene_.reset();
    scheduler_.clear();
}

void Engine::load_scene(std::string name) {
    pending_load_ = std::move(name);
}

void Engine::load_scene_now(const std::string& name) {
    pending_load_.reset();
    replace_scene(load_scene_file(*this, scenes_dir_ + "/" + name + ".json", name));
}

Scene& Engine::adopt_scene(std::unique_ptr<Scene> scene) {
    replace_scene(std::move(scene));
    return *scene_;
}

void Engine::replace_scene(std::unique_ptr<Scene> next) {
    music_.reset();
    scheduler_.clear();
    navigation_->unload();
    physics_->unload();
    scene_ = std::move(next);
    if (scene_->music) music_.emplace(*scene_->music->get<AudioSource>());
    physics_->load(*scene_);
    navigation_->load(*scene_, nav_cache_dir_);
    scene_->wake();
}

void Engine::run_frame(Ticks unscaled) {
    ++frames_;
    if (pending_load_) load_scene_now(*pending_load_);

    const Ticks before = time_.unscaled_now();
    time_.advance(unscaled);
    clock_.advance(time_.unscaled_now() - before);
    if (!scene_) {
        input_.end_frame();
        return;
    }

    const auto& behaviours = scene_->behaviours();
    while (time_.take_fixed_step()) {
        for (std::size_t i = 0, n = behaviours.size(); i < n; ++i)
            if (behaviours[i]->started_ && behaviours[i]->is_live()) behaviours[i]->fixed_update();
        physics_->step(time_.fixed_delta());
    }
    start_pending();
    for (std::size_t i = 0, n = behaviours.size(); i < n; ++i)
        if (behaviours[i]->started_ && behaviours[i]->is_live()) behaviours[i]->update();
    scheduler_.run_due(time_.now());
    deliver_video_results();
    navigation_->move_agents(time_.delta());
    input_.end_frame();
}

void Engine::set_application_paused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!scene_) return;
    const auto& behaviours = scene_->behaviours();
    for (std::size_t i = 0; i < behaviours.size(); ++i)
        if (behaviours[i]->is_live()) behaviours[i]->on_application_pause(paused);
}

void Engine::show_rewarded_video(const std::string& placement, AdCallback done) {
    log_.write("Rewarded video: " + placement);
    if (video_player)
        video_player(placement, std::move(done));
    else
        report_video(ad_result, std::move(done));
}

void Engine::report_video(AdResult result, AdCallback done) {
    video_results_.emplace_back(result, std::move(done));
}

void Engine::deliver_video_results() {
    // Results reported during this step wait for the next frame.
    auto due = std::move(video_results_);
    video_results_.clear();
    for (auto& [result, done] : due)
        done(result);
}

void Engine::open_link(const std::string& setting) {
    std::ifstream in(scenes_dir_ + "/settings.json");
    std::string address;
    try {
        const auto settings = nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
        if (settings.contains("links") && settings["links"].contains(setting) &&
            settings["links"][setting].is_string())
            address = settings["links"][setting];
    } catch (const nlohmann::json::exception&) {
    }
    if (address.empty()) {
        log_.write("No address for the link \"" + setting + "\" in settings.json");
        return;
    }
    log_.write("Open link: " + address);
    if (link_opener) link_opener(address);
}

void Engine::start_pending() {
    const auto& behaviours = scene_->behaviours();
    // Index loop: a start may switch on more objects, which start in this same step.
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i];
        if (!b->started_ && b->is_live()) {
            b->started_ = true;
            b->start();
        }
    }
}

} // namespace engine
