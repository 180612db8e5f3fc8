/*
 * Holds delayed calls and runs them once their clock reaches the due time. After stores a record,
 * RunDue moves the due ones into a separate batch, sorts it and calls them, and Cancel searches
 * both lists. Calls added while a batch runs go to the waiting list and are left for a later
 * frame.
 */
#include "engine/Timers.h"

#include "engine/Time.h"
#include "engine/detail/Guarded.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct TimerRec {
    std::uint64_t id = 0;
    double due = 0;
    bool scaled = true;
    std::int64_t frame = 0;
    std::function<void()> fn;
};

struct TimersState {
    std::vector<TimerRec> timers;
    std::vector<TimerRec> due;  // the batch RunDue is calling
    std::uint64_t nextId = 1;
};

TimersState& S() {
    static TimersState s;
    return s;
}

}  // namespace

std::uint64_t Timers::After(double seconds, std::function<void()> fn, bool scaled) {
    auto& s = S();
    const double clock = scaled ? Time::time() : Time::realtimeSinceStartup();
    const std::uint64_t id = s.nextId++;
    // The due time is absolute on the chosen clock; the frame number lets RunDue hold back even a
    // zero delay until the next frame.
    s.timers.push_back({id, clock + seconds, scaled, Time::frameCount(), std::move(fn)});
    return id;
}

void Timers::Cancel(std::uint64_t id) {
    std::erase_if(S().timers, [&](const TimerRec& t) { return t.id == id; });
    // A call of the running batch is emptied rather than erased, so RunDue's index stays right.
    for (auto& t : S().due)
        if (t.id == id) t.fn = nullptr;
}

std::size_t Timers::PendingCount() { return S().timers.size(); }

void Timers::RunDue() {
    auto& s = S();
    if (s.timers.empty()) return;
    std::vector<TimerRec> due;
    const auto now = Time::frameCount();
    std::erase_if(s.timers, [&](TimerRec& t) {
        const double clock = t.scaled ? Time::time() : Time::realtimeSinceStartup();
        if (t.frame < now && clock >= t.due) {
            due.push_back(std::move(t));
            return true;
        }
        return false;
    });
    // Equal due times run in the order they were requested: ids 5 and 3, both due at 2.0, run as
    // 3, 5.
    std::sort(due.begin(), due.end(), [](const TimerRec& a, const TimerRec& b) {
        return a.due != b.due ? a.due < b.due : a.id < b.id;
    });
    // By index and from the state: a call may cancel a later one of this batch.
    s.due = std::move(due);
    for (std::size_t i = 0; i < s.due.size(); ++i) {
        auto fn = std::move(s.due[i].fn);
        if (fn) detail::Guarded("Timer", [&] { fn(); });
    }
    s.due.clear();
}

void Timers::Reset() { S() = TimersState{}; }

}  // namespace engine
