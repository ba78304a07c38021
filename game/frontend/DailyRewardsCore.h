// The generic base of the reward calendar: a single instance of the concrete class `T`, and
// the calendar's own clock. The clock is the device's local time read at start, moved on by
// the real (unscaled) time of every frame and read again when the application resumes.
#pragma once

#include "engine/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/scene/Scene.h"

#include <cstdio>
#include <functional>
#include <string>

namespace game {

// Time spans in microseconds, as the engine counts time.
using TimeSpan = engine::Ticks;
inline constexpr TimeSpan kSecond = engine::kTicksPerSecond;
inline constexpr TimeSpan kHour = 3600 * kSecond;
inline constexpr TimeSpan kDay = 24 * kHour;

template <class T> class DailyRewardsCore : public engine::Behaviour {
public:
    ~DailyRewardsCore() override {
        if (instance_address_ == this) _instance = nullptr, instance_address_ = nullptr;
    }

    // The single instance: the one registered, else the first in the scene, else a new one
    // on a new hidden object.
    static T* instance(engine::Scene& scene) {
        if (_instance) return _instance;
        const engine::ClassInfo& info = *T::class_info_slot();
        std::vector<engine::Component*> found = scene.components_of(info);
        if (found.empty()) {
            engine::SceneObject& holder = scene.create_object(T::class_name(), nullptr);
            holder.set_active(false);
            found.push_back(&scene.add_component(holder, info.create()));
        }
        remember(static_cast<T*>(found.front()));
        return _instance;
    }

    void awake() override {
        if (!isSingleton) return;
        // A second calendar takes itself out of the scene.
        if (_instance && instance_address_ != this) {
            object().set_active(false);
            return;
        }
        remember(static_cast<T*>(this));
    }

    void on_application_pause(bool paused) override {
        if (!paused) RefreshTime();
    }

    void InitializeDate() {
        log("AA");
        now = engine().clock().now();
        ticked_at_ = engine().time().unscaled_now();
        log("BB  " + now.format_round_trip());
        isInitialized = true;
    }
    void RefreshTime() {
        now = engine().clock().now();
        ticked_at_ = engine().time().unscaled_now();
    }
    // By the real time since the last tick: the frames while the window was hidden count too,
    // or a window shown again would count down from where it was closed.
    void TickTime() {
        if (!isInitialized) return;
        const engine::Ticks at = engine().time().unscaled_now();
        now.utc_micros += at - ticked_at_;
        ticked_at_ = at;
    }
    // "HH:MM:SS" of the span's hours, minutes and seconds components (days left out).
    static std::string GetFormattedTime(TimeSpan span) {
        char text[32];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(span / kHour % 24),
                      static_cast<int>(span / (60 * kSecond) % 60),
                      static_cast<int>(span / kSecond % 60));
        return text;
    }

    bool isSingleton = true;
    std::string errorMessage;
    bool isErrorConnect = false; // the clock is the device's: it never fails to connect
    engine::LocalTime now;
    std::function<void(bool error, const std::string& message)> onInitialize;
    bool isInitialized = false;
    static inline T* _instance = nullptr;

private:
    static void remember(T* t) {
        _instance = t;
        instance_address_ = static_cast<DailyRewardsCore*>(t);
    }
    // Compared on destruction, when `_instance` may no longer be cast.
    static inline const void* instance_address_ = nullptr;
    engine::Ticks ticked_at_ = 0; // the engine's unscaled time of the last tick
};

} // namespace game
