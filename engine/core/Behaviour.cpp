/*
 * Forwards a behaviour's requests to the engine, which is reached through the owning object's
 * scene, so the component must be attached before calling them.
 */
#include "engine/core/Behaviour.h"

#include "engine/Engine.h"

#include <stdexcept>

namespace engine {

void Behaviour::invoke(std::string_view operation, double seconds) {
    // Resolved now rather than when the delay ends, so an unknown name throws at the call itself.
    const OperationInfo* op = class_info().operation(operation);
    if (!op)
        throw std::logic_error(class_info().name + " on " + object().path() +
                               ": a delayed call names no operation \"" + std::string(operation) +
                               "\"");
    Engine& e = engine();
    // The due time is absolute: the current scaled time plus the delay in ticks.
    e.scheduler().post(*this, *op, e.time().now() + seconds_to_ticks(seconds));
}

void Behaviour::start_routine(Routine routine) {
    Engine& e = engine();
    e.scheduler().start_routine(*this, std::move(routine), e.time().now());
}

void Behaviour::show_rewarded_video(const std::string& placement, AdCallback done) {
    engine().show_rewarded_video(*this, placement, std::move(done));
}

void Behaviour::log(std::string_view line) const {
    engine().log().write(std::string(line));
}

} // namespace engine
