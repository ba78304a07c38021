/*
 * Pays coins through reflection: the class, its carrier object and the operation are looked up by
 * name, then called.
 */
#include "game/frontend/CoinPayment.h"

#include "engine/Engine.h"

#include <string>

namespace game {

bool pay_coins(engine::Engine& engine, std::int32_t amount) {
    const engine::ClassInfo* info = engine::classes().find("RewardedVideo");
    engine::SceneObject* carrier = engine.scene().find_any(kRewardedVideoObject);
    engine::Component* video = info && carrier ? carrier->get(*info) : nullptr;
    const engine::OperationInfo* pay = info ? info->operation("show_coin_text") : nullptr;
    // Covers an unknown class, a missing object, an object without the component and a missing
    // operation; nothing is paid in these cases.
    if (!video || !pay) {
        engine.log().write(std::string("No RewardedVideo on an object named \"") +
                           kRewardedVideoObject + "\" to pay " + std::to_string(amount) + " coins");
        return false;
    }
    pay->call(*video, amount);
    return true;
}

} // namespace game
