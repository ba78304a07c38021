/*
 * Holds deferred work and runs it in one pass per `run_due`. Delayed calls and timed routine waits
 * share a heap; routines waiting for a frame and answers that have come sit in lists of their own.
 * Coroutine frames belong to `routines_`, and the queues name them only by id, so an id whose slot
 * is gone resolves to nothing. After each resumption `resume` files the routine under its next
 * wait or destroys it.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Behaviour.h"

#include <algorithm>

namespace engine {

void Scheduler::push(Event e) {
    // Breaks ties between equal due times in posting order, and lets `run_due` tell older entries
    // from those posted while it runs.
    e.sequence = next_sequence_++;
    queue_.push_back(e);
    std::push_heap(queue_.begin(), queue_.end(), Later{});
}

std::optional<Ticks> Scheduler::next_due(Ticks now) const {
    if (!next_frame_.empty() || !answered_.empty()) return now;
    if (queue_.empty()) return std::nullopt;
    return queue_.front().due; // the heap's top
}

void Scheduler::post(Behaviour& owner, const OperationInfo& operation, Ticks due) {
    push({due, 0, &owner, &operation, 0});
}

void Scheduler::start_routine(Behaviour& owner, Routine routine, Ticks now) {
    Routine::Handle h = routine.release();
    if (!h) return;
    std::uint64_t id = next_routine_++;
    // The slot must exist before the first run: `resume` looks it up by id, and the routine may be
    // stopped during that run.
    routines_.emplace(id, RoutineSlot{&owner, h});
    resume(id, now);
}

void Scheduler::resume(std::uint64_t id, Ticks now) {
    auto it = routines_.find(id);
    if (it == routines_.end() || it->second.stopped) return;
    Routine::Handle h = it->second.handle;
    Behaviour* owner = it->second.owner;
    it->second.running = true;
    h.resume();
    // Found again: what ran may have started routines. A running slot is never erased.
    it = routines_.find(id);
    // Cleared before the calls to `stop` below, which would otherwise only mark the slot again and
    // leave the frame alive.
    it->second.running = false;
    // A copy of the exception pointer, because `stop` destroys the promise that holds the
    // original.
    if (auto error = h.promise().error) {
        stop(it);
        std::rethrow_exception(error);
    }
    // A timed wait counts from this service, not from when the last one fell due: due at 5 s but
    // served at 5.01 s, a wait of 2 s ends at 7.01 s.
    if (it->second.stopped || h.done())
        stop(it);
    else if (h.promise().next_frame)
        next_frame_.push_back({owner, id});
    else
        push({now + h.promise().wait_for, 0, owner, nullptr, id});
}

// Returns the following slot in both cases, so loops over `routines_` can stop entries as they go.
Scheduler::Slots::iterator Scheduler::stop(Slots::iterator it) {
    if (it->second.running) {
        it->second.stopped = true;
        return std::next(it);
    }
    it->second.handle.destroy();
    return routines_.erase(it);
}

void Scheduler::stop_routines(const Behaviour& owner) {
    bool had_any = false;
    for (auto it = routines_.begin(); it != routines_.end();) {
        const bool mine = it->second.owner == &owner;
        had_any = had_any || mine;
        it = mine ? stop(it) : std::next(it);
    }
    // Hiding a level's content switches off hundreds of behaviours with nothing running.
    if (!had_any) return;
    // Only resumptions go; entries with an operation are delayed calls and stay. Erasing breaks
    // the heap order, hence the rebuild.
    std::erase_if(queue_, [&](const Event& e) { return e.owner == &owner && !e.operation; });
    std::make_heap(queue_.begin(), queue_.end(), Later{});
    std::erase_if(next_frame_, [&](const FrameWaiter& w) { return w.owner == &owner; });
}

Scheduler::Ticket Scheduler::await_answer(Behaviour& owner, std::function<void(int)> handler) {
    const Ticket ticket = next_ticket_++;
    awaited_.emplace(ticket, Awaited{&owner, std::move(handler)});
    return ticket;
}

void Scheduler::answer(Ticket ticket, int value) {
    auto it = awaited_.find(ticket);
    if (it == awaited_.end()) return;
    // The handler is only queued here, with its value bound, and runs from `deliver_answers`.
    // Erasing the ticket makes a second answer find nothing.
    answered_.push_back(
        {it->second.owner, [handler = std::move(it->second.handler), value] { handler(value); }});
    awaited_.erase(it);
}

std::size_t Scheduler::pending_answers() const {
    return awaited_.size() + static_cast<std::size_t>(std::count_if(
                                 answered_.begin(), answered_.end(),
                                 [](const Answered& a) { return a.owner != nullptr; }));
}

void Scheduler::cancel(const Behaviour& owner) {
    stop_routines(owner);
    // What is left of this owner in the queue by now is its delayed calls.
    std::erase_if(queue_, [&](const Event& e) { return e.owner == &owner; });
    std::make_heap(queue_.begin(), queue_.end(), Later{});
    std::erase_if(awaited_, [&](const auto& entry) { return entry.second.owner == &owner; });
    // Marked, not erased: `deliver_answers` may be walking the list.
    for (Answered& a : answered_)
        if (a.owner == &owner) a = {nullptr, nullptr};
}

void Scheduler::clear() {
    // A routine that causes this from inside itself keeps its slot, marked, until `resume` regains
    // control and destroys it.
    for (auto it = routines_.begin(); it != routines_.end();)
        it = stop(it);
    queue_.clear();
    next_frame_.clear();
    awaited_.clear();
    for (Answered& a : answered_)
        a = {nullptr, nullptr};
}

void Scheduler::run_due(Ticks now) {
    // Anything posted while servicing waits for the next frame, so a zero delay can't spin.
    const std::uint64_t horizon = next_sequence_;
    std::vector<FrameWaiter> frame_waiters;
    // Routines that ask for another frame now land in the emptied list. One stopped before its
    // turn stays in this local copy, but `resume` finds no slot for it.
    frame_waiters.swap(next_frame_);

    while (!queue_.empty() && queue_.front().due <= now && queue_.front().sequence < horizon) {
        std::pop_heap(queue_.begin(), queue_.end(), Later{});
        // Copied and popped before it runs, since the call may push to the queue or cancel entries
        // in it.
        Event e = queue_.back();
        queue_.pop_back();
        if (e.operation)
            e.operation->call(*e.owner, 0);
        else
            resume(e.routine, now);
    }
    for (const FrameWaiter& w : frame_waiters)
        resume(w.routine, now);
    deliver_answers();
}

void Scheduler::deliver_answers() {
    // Answers that come while delivering wait for the next frame.
    const std::size_t n = answered_.size();
    for (std::size_t i = 0; i < n && i < answered_.size(); ++i) {
        if (!answered_[i].owner) continue;
        // Moved out and its entry emptied first: the handler may add answers, which can reallocate
        // the list, or cancel its own owner, which overwrites the entry.
        std::function<void()> deliver = std::move(answered_[i].deliver);
        answered_[i] = {nullptr, nullptr};
        deliver();
    }
    std::erase_if(answered_, [](const Answered& a) { return !a.owner; });
}

} // namespace engine
