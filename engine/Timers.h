#pragma once
// Timed calls on the engine's clock, run in the frame's routine phase by due time then by id.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

class Timers {
public:
    static std::uint64_t After(double seconds, std::function<void()> fn, bool scaled = true);
    static void Cancel(std::uint64_t id);
    static std::size_t PendingCount();

    // For the frame loop: runs the calls that came due (never in the frame they were made).
    static void RunDue();
    static void Reset();
};

}  // namespace engine
