#pragma once
// Runs a call once after a delay, on game or real time, with an id to cancel it.
// Calls live on a hidden host kept for the whole run, not on their caller: callers that
// may die first keep a DelayCallData and cancel it.
#include "engine/Object.h"
#include "engine/Routine.h"

#include <functional>
#include <unordered_set>

namespace qel {

class DelayCallManager : public engine::Component {
public:
    struct DelayCallData {
        int Id = 0;
        DelayCallData() = default;
        explicit DelayCallData(int id) : Id(id) {}
        void Cancel() const;
    };

    static int DelayCall(std::function<void()> action, float delayTime, bool scaledTime = true);
    static void Cancel(int id);
    static void StopAll();
    static DelayCallManager* Instance();

    static int delayMaxIndex();
    static const std::unordered_set<int>& CanceledIds();

private:
    static engine::Routine Run(std::function<void()> action, float delayTime, int id, bool scaledTime);
};

}  // namespace qel
