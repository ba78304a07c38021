// The one queue of everything a behaviour asks to happen later, each entry keyed by the
// behaviour that asked (its owner):
//
//   invoke("load_next", 12.0);              // my operation "load_next" in 12 s of game time
//   start_routine(PickPaper());             // my routine, resumed after each of its waits
//   show_rewarded_video("rewardedVideo",    // my handler, with the video's result
//       [this](AdResult r) { ... });
//
// Behaviours ask through those three calls of Behaviour, which pass `*this` as the owner;
// nothing else holds the work. So deferred work can never outlive the behaviour it calls
// back into: everything of an owner goes when its scene is replaced or unloaded, routines
// also when its object is deactivated (delayed calls and answers survive that). Stopping a
// routine from inside itself (it deactivates its own object) only marks it; the frame is
// destroyed once the routine suspends. Serviced once a frame, after every update.
#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/Ticks.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;

class Scheduler {
public:
    // Names a request answered from outside the frame loop (a rewarded video).
    using Ticket = std::uint64_t;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler() { clear(); }

    void post(Behaviour& owner, const OperationInfo& operation, Ticks due);
    // Runs the routine up to its first wait, then keeps it until it ends or is stopped.
    void start_routine(Behaviour& owner, Routine routine, Ticks now);
    void stop_routines(const Behaviour& owner);

    // Keeps `handler` for an answer that `answer` brings later; it runs at the next service
    // after the answer, unless its owner has gone by then. An answer to a ticket whose owner
    // has gone, or a second answer, is dropped.
    Ticket await_answer(Behaviour& owner, std::function<void(int)> handler);
    void answer(Ticket ticket, int value);

    // Drops everything of that owner: its object is going away.
    void cancel(const Behaviour& owner);
    // Drops everything: the scene is going away.
    void clear();

    // Runs, in due order, what was posted before this call and is due at `now`; then the
    // routines waiting for this frame; then the answers that have come.
    void run_due(Ticks now);

    // When the next service has work: the earliest due call or timed wait; `now` for a
    // routine waiting on the next frame or an answer come; none when nothing waits.
    std::optional<Ticks> next_due(Ticks now) const;

    std::size_t pending_calls() const { return queue_.size(); }
    std::size_t running_routines() const { return routines_.size(); }
    // Requests not yet answered, and answers not yet delivered.
    std::size_t pending_answers() const;

private:
    struct Event {
        Ticks due;
        std::uint64_t sequence;
        Behaviour* owner;
        const OperationInfo* operation; // null for a routine resumption
        std::uint64_t routine;
    };
    struct Later {
        bool operator()(const Event& a, const Event& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };
    struct RoutineSlot {
        Behaviour* owner;
        Routine::Handle handle;
        bool running = false; // inside its own `resume`: stopping it only marks it
        bool stopped = false;
    };
    struct FrameWaiter {
        Behaviour* owner;
        std::uint64_t routine;
    };
    struct Awaited {
        Behaviour* owner;
        std::function<void(int)> handler;
    };
    struct Answered {
        Behaviour* owner; // null once delivered or dropped
        std::function<void()> deliver;
    };
    using Slots = std::unordered_map<std::uint64_t, RoutineSlot>;

    void push(Event e);
    void resume(std::uint64_t id, Ticks now);
    // Destroys the routine's frame, or marks it when it is the one running.
    Slots::iterator stop(Slots::iterator it);
    void deliver_answers();

    std::vector<Event> queue_; // a heap ordered by Later
    std::vector<FrameWaiter> next_frame_;
    Slots routines_;
    std::unordered_map<Ticket, Awaited> awaited_;
    std::vector<Answered> answered_;
    std::uint64_t next_sequence_ = 0;
    std::uint64_t next_routine_ = 1;
    Ticket next_ticket_ = 1;
};

} // namespace engine
