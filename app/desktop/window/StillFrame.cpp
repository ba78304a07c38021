#include "app/desktop/window/StillFrame.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Fingerprint.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <imgui.h>

namespace desktop {

double StillFrame::wait(const StillState& s) {
    if (!s.free_running || s.events || s.held || s.video || s.moving || !s.same_picture) return 0;
    if (s.due_in < 0 || std::isnan(s.due_in)) return kLongest;
    // Woken a millisecond late rather than early, so the due item is due at the next frame.
    return s.due_in <= 0 ? 0 : std::min(kLongest, s.due_in + 0.001);
}

bool StillFrame::time_runs(engine::Ticks game, double real_seconds) {
    return game > 0 && engine::ticks_to_seconds(game) >= kRunning * real_seconds;
}

bool StillFrame::moving(engine::Engine& engine, bool time_runs) {
    // Whatever moves by itself moves by the game's time: paused, held or shopping, it stands.
    if (!time_runs || !engine.has_scene()) return false;
    const engine::Scene& scene = engine.scene();
    if (engine::Camera::active(scene)) return true;
    for (const engine::SceneObject* o : scene.objects()) {
        if (!o->active()) continue;
        if (const auto* a = o->get<engine::Animator>(); a && !a->finished()) return true;
        if (const auto* p = o->get<engine::ParticleSystem>(); p && p->playing()) return true;
    }
    return false;
}

double StillFrame::due_in(engine::Engine& engine, bool frames_pass_time) {
    if (!frames_pass_time) return -1;
    const engine::Ticks now = engine.time().now();
    const auto due = engine.scheduler().next_due(now);
    if (!due) return -1;
    if (*due <= now) return 0;
    const double scale = engine.time().scale();
    if (scale <= 0) return kLongest; // paused time: look again soon
    return engine::ticks_to_seconds(*due - now) / scale;
}

std::uint64_t StillFrame::signature(const ImDrawData& data) {
    engine::Fingerprint f;
    f.add(data.DisplaySize);
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        f.mix(list.VtxBuffer.Data,
              static_cast<std::size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert));
        f.mix(list.IdxBuffer.Data,
              static_cast<std::size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& c : list.CmdBuffer) {
            f.add(c.ClipRect);
            f.add(c.TextureId);
            f.add(c.ElemCount);
        }
    }
    return f.value();
}

} // namespace desktop
