#include "engine/Engine.h"

#include "engine/core/Behaviour.h"
#include "engine/profile/MemoryProfileStore.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

Engine::Engine(EngineConfig config)
    : scenes_dir_(std::move(config.scenes_dir)), nav_cache_dir_(std::move(config.nav_cache_dir)),
      profile_(config.profile ? std::move(config.profile) : std::make_unique<MemoryProfileStore>()),
      clock_(config.clock_start), random_(config.seed), physics_(std::make_unique<Physics>()),
      navigation_(std::make_unique<Navigation>()),
      settings_(read_settings(scenes_dir_ + "/settings.json")) {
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

void Engine::load_scene_now(std::string name) {
    // `name` is a copy: it may have come from the pending load this drops.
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
    ++scene_generation_;
    unstarted_.clear();
    seen_ = 0;
    liveness_seen_ = 0;
    // Nothing class-level may point into the scene just destroyed; the new one sets its own.
    classes().clear_static_references();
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

    // Only the behaviours that have an update of their own: the rest would do nothing.
    const auto& fixed = scene_->fixed_updating();
    while (time_.take_fixed_step()) {
        for (std::size_t i = 0, n = fixed.size(); i < n; ++i)
            if (fixed[i]->started_ && fixed[i]->is_live()) fixed[i]->fixed_update();
        physics_->step(time_.fixed_delta());
    }
    start_pending();
    const auto& updating = scene_->updating();
    for (std::size_t i = 0, n = updating.size(); i < n; ++i)
        if (updating[i]->started_ && !updating[i]->idle_ && updating[i]->is_live())
            updating[i]->update();
    scheduler_.run_due(time_.now());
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

void Engine::show_rewarded_video(Behaviour& owner, const std::string& placement, AdCallback done) {
    log_.write("Rewarded video: " + placement);
    const Scheduler::Ticket ticket = scheduler_.await_answer(
        owner, [done = std::move(done)](int result) { done(static_cast<AdResult>(result)); });
    AdCallback report = [this, ticket](AdResult result) {
        scheduler_.answer(ticket, static_cast<int>(result));
    };
    if (video_player)
        video_player(placement, std::move(report));
    else
        report(ad_result);
}

void Engine::open_link(const std::string& setting) {
    auto it = settings_.links.find(setting);
    if (it == settings_.links.end() || it->second.empty()) {
        log_.write("No address for the link \"" + setting + "\" in settings.json");
        return;
    }
    const std::string& address = it->second;
    log_.write("Open link: " + address);
    if (link_opener) link_opener(address);
}

// None has become live since the last pass, and none has come: none can start.
bool Engine::none_can_start() const {
    return seen_ == scene_->behaviours().size() && scene_->liveness_version() == liveness_seen_;
}

bool Engine::starts_waiting() const {
    if (!scene_) return false;
    if (none_can_start()) return false;
    const auto& behaviours = scene_->behaviours();
    for (std::size_t i = seen_; i < behaviours.size(); ++i)
        if (behaviours[i]->is_live()) return true;
    for (const std::size_t i : unstarted_)
        if (!behaviours[i]->started_ && behaviours[i]->is_live()) return true;
    return false;
}

void Engine::start_pending() {
    if (none_can_start()) return;
    const auto& behaviours = scene_->behaviours();
    liveness_seen_ = scene_->liveness_version();
    // Those not started yet, in scene order; a behaviour that starts leaves the list. A start
    // may switch on more objects, or add behaviours: they start in this same pass, as a walk
    // over every behaviour would have met them.
    std::size_t kept = 0;
    for (std::size_t k = 0;; ++k) {
        for (; seen_ < behaviours.size(); ++seen_)
            unstarted_.push_back(seen_);
        if (k == unstarted_.size()) break;
        Behaviour* b = behaviours[unstarted_[k]];
        if (b->started_) continue;
        if (!b->is_live()) {
            unstarted_[kept++] = unstarted_[k];
            continue;
        }
        b->started_ = true;
        b->start();
    }
    unstarted_.resize(kept);
}

} // namespace engine
