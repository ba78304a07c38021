#include "engine/core/Scheduler.h"

#include "engine/core/Behaviour.h"

#include <algorithm>

namespace engine {

void Scheduler::push(Event e) {
    e.sequence = next_sequence_++;
    queue_.push_back(e);
    std::push_heap(queue_.begin(), queue_.end(), Later{});
}

void Scheduler::post(Behaviour& owner, const OperationInfo& operation, Ticks due) {
    push({due, 0, &owner, &operation, 0});
}

void Scheduler::start_routine(Behaviour& owner, Routine routine, Ticks now) {
    Routine::Handle h = routine.release();
    if (!h) return;
    std::uint64_t id = next_routine_++;
    routines_.emplace(id, RoutineSlot{&owner, h});
    resume(id, now);
}

void Scheduler::resume(std::uint64_t id, Ticks now) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return; // stopped meanwhile
    Routine::Handle h = it->second.handle;
    h.resume();
    if (auto error = h.promise().error) {
        destroy_routine(routines_.find(id));
        std::rethrow_exception(error);
    }
    if (h.done()) {
        destroy_routine(routines_.find(id));
    } else if (h.promise().next_frame) {
        next_frame_.push_back(id);
    } else {
        push({now + h.promise().wait_for, 0, it->second.owner, nullptr, id});
    }
}

void Scheduler::destroy_routine(std::unordered_map<std::uint64_t, RoutineSlot>::iterator it) {
    if (it == routines_.end()) return;
    it->second.handle.destroy();
    routines_.erase(it);
}

void Scheduler::stop_routines(const Behaviour& owner) {
    for (auto it = routines_.begin(); it != routines_.end();) {
        if (it->second.owner == &owner) {
            it->second.handle.destroy();
            it = routines_.erase(it);
        } else {
            ++it;
        }
    }
}

void Scheduler::cancel(const Behaviour& owner) {
    stop_routines(owner);
    std::erase_if(queue_, [&](const Event& e) { return e.owner == &owner; });
    std::make_heap(queue_.begin(), queue_.end(), Later{});
}

void Scheduler::clear() {
    for (auto& [id, slot] : routines_)
        slot.handle.destroy();
    routines_.clear();
    queue_.clear();
    next_frame_.clear();
}

void Scheduler::run_due(Ticks now) {
    // Anything posted while servicing waits for the next frame, so a zero delay can't spin.
    const std::uint64_t horizon = next_sequence_;
    std::vector<std::uint64_t> frame_waiters;
    frame_waiters.swap(next_frame_);

    while (!queue_.empty() && queue_.front().due <= now && queue_.front().sequence < horizon) {
        std::pop_heap(queue_.begin(), queue_.end(), Later{});
        Event e = queue_.back();
        queue_.pop_back();
        if (e.operation)
            e.operation->call(*e.owner, 0);
        else
            resume(e.routine, now);
    }
    for (std::uint64_t id : frame_waiters)
        resume(id, now);
}

} // namespace engine
