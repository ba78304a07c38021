/*
 * Searches the running scene for an active hint shop and answers two questions from it: whether
 * the player is shopping, and whether a press on its button fails for want of stars. Nothing is
 * kept between calls.
 */
#include "app/desktop/session/HintShopCare.h"

#include "app/desktop/input/PlayControls.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "game/frontend/level_hint.h"
#include "game/profile/ProfileKeys.h"

#include <charconv>

namespace desktop {
namespace {

const game::level_hint* shop(engine::Engine& engine) {
    if (!engine.has_scene()) return nullptr;
    for (const engine::SceneObject* o : engine.scene().objects())
        if (const auto* h = o->get<game::level_hint>(); h && o->active()) return h;
    return nullptr;
}

} // namespace

bool HintShopCare::shopping(engine::Engine& engine, bool video_open) {
    if (!PlayControls::player(engine)) return false;
    const game::level_hint* h = shop(engine);
    // An open video counts even while the panel is hidden, but only if the shop's object is
    // active.
    return h && (video_open || (h->hint_panel && h->hint_panel->active()));
}

std::optional<HintShopCare::Short> HintShopCare::refused(engine::Engine& engine,
                                                         const engine::Button& button) {
    if (!button.calls("level_hint", "showHint")) return {};
    const game::level_hint* h = shop(engine);
    if (!h || !h->t_hint_star) return {};
    // The price the shop shows; none shown (a list cut short), nothing is sold: not ours to say.
    const std::string& text = h->t_hint_star->text;
    int price = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
    // The whole text must be a number: "3 x" stops after the 3 and gives no answer.
    if (error != std::errc() || end != text.data() + text.size()) return {};
    const int stars = engine.profile().get_int(game::keys::TotalStars);
    // Stars equal to the price are enough; a price of 3 with 2 held returns {3, 2}.
    if (stars >= price) return {};
    return Short{price, stars};
}

} // namespace desktop
