#pragma once
// One active effect on one receiver: its own copies of the data and the source, an end
// timer on game time, optional one-second ticks and a stack count. Made by a handler,
// recorded by its receiver, removed only through the effects manager.
#include "combat/health/SourceData.h"
#include "core/data/CombatRecords.h"
#include "engine/Object.h"

#include <any>
#include <memory>
#include <string>

namespace qel {

class EffectReceiver;

class Effect : public std::enable_shared_from_this<Effect> {
public:
    // A new effect with its end timer running.
    static std::shared_ptr<Effect> Create(const ::qel::EffectData& effectData, const ::qel::SourceData& sourceData,
                                          EffectReceiver* receiver, int effectIndex,
                                          const InGameAdditionalEffectData& inGameAdditionalEffectData,
                                          std::any additionalData);
    Effect(const ::qel::EffectData& effectData, const ::qel::SourceData& sourceData, EffectReceiver* receiver,
           int effectIndex, const InGameAdditionalEffectData& inGameAdditionalEffectData, std::any additionalData);
    ~Effect();
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // A re-application of a refreshable effect (see the stacking types).
    void UpdateValues(const ::qel::EffectData& newData);
    // Joins the every-frame tick with this period.
    void StartTick(float tickTime);
    // Leaves the tick and cancels the end call.
    void CleanUp();
    // The tick that comes due once a period is over (the countdown itself lives in the
    // manager's tick list, which the frame walks without touching the effects).
    void DueTick();

    float LeftTime() const { return EffectData.Duration; }
    const std::string& EffectId() const { return effectId_; }
    int EffectIndex() const { return effectIndex_; }
    EffectReceiver* Receiver() const { return receiver_.get(); }
    bool Ticking() const { return ticking_; }
    bool EndCallPending() const { return endCallId_ != 0; }

    ::qel::EffectData EffectData;
    ::qel::SourceData SourceData;
    InGameAdditionalEffectData inGameAdditionalEffectData;
    std::any AdditionalData;
    bool DestroyThisEndCreateNewSameEffect = false;
    int StackingCount = 1;

private:
    friend class EffectsManager;
    void EndDurationCall();

    float tickTime_ = 0;
    bool ticking_ = false;
    std::size_t tickSlot_ = 0;  // its entry in the tick list while ticking

    std::string effectId_;
    int effectIndex_;
    engine::Ref<EffectReceiver> receiver_;
    int endCallId_ = 0;
};

}  // namespace qel
