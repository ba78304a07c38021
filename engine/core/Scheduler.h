// One time-sorted queue of what is due later: delayed calls by operation name and the
// resumptions of step routines. Serviced once a frame, after every behaviour's update.
#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/Ticks.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler() { clear(); }

    void post(Behaviour& owner, const OperationInfo& operation, Ticks due);
    // Runs the routine up to its first wait, then keeps it until it ends or is stopped.
    void start_routine(Behaviour& owner, Routine routine, Ticks now);
    void stop_routines(const Behaviour& owner);
    // Drops everything of that owner: its object is going away.
    void cancel(const Behaviour& owner);
    void clear();

    // Runs, in due order, what was posted before this call and is due at `now`.
    void run_due(Ticks now);

    std::size_t pending_calls() const { return queue_.size(); }
    std::size_t running_routines() const { return routines_.size(); }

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
    };

    void push(Event e);
    void resume(std::uint64_t id, Ticks now);
    void destroy_routine(std::unordered_map<std::uint64_t, RoutineSlot>::iterator it);

    std::vector<Event> queue_; // a heap ordered by Later
    std::vector<std::uint64_t> next_frame_;
    std::unordered_map<std::uint64_t, RoutineSlot> routines_;
    std::uint64_t next_sequence_ = 0;
    std::uint64_t next_routine_ = 1;
};

} // namespace engine
