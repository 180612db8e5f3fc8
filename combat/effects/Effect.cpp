/*
 * Keeps one effect's end timer, stacking and tick bookkeeping, and leaves the effect's actual work
 * to EffectsManager. Create builds the effect and starts the timer; UpdateValues changes the data
 * on a re-application and starts the timer anew. Ticks come in through DueTick, while a timer that
 * runs out asks the manager to remove the effect. CleanUp ends both.
 */
#include "combat/effects/Effect.h"

#include "combat/effects/EffectReceiver.h"
#include "combat/effects/EffectsManager.h"
#include "core/delay/DelayCallManager.h"
#include "core/registry/SourceIdManager.h"
#include "engine/Log.h"

namespace qel {

std::shared_ptr<Effect> Effect::Create(const ::qel::EffectData& effectData, const ::qel::SourceData& sourceData,
                                       EffectReceiver* receiver, int effectIndex,
                                       const InGameAdditionalEffectData& inGameAdditionalEffectData,
                                       std::any additionalData) {
    auto effect = std::make_shared<Effect>(effectData, sourceData, receiver, effectIndex, inGameAdditionalEffectData,
                                           std::move(additionalData));
    // The timer needs weak_from_this, which yields nothing until a shared_ptr owns the effect, so
    // it cannot start in the constructor.
    effect->EndDurationCall();
    return effect;
}

Effect::Effect(const ::qel::EffectData& effectData, const ::qel::SourceData& sourceData, EffectReceiver* receiver,
               int effectIndex, const InGameAdditionalEffectData& inGameAdditionalEffectData, std::any additionalData)
    : EffectData(effectData),
      SourceData(sourceData),
      inGameAdditionalEffectData(inGameAdditionalEffectData),
      AdditionalData(std::move(additionalData)),
      effectId_(SourceIdManager::RegisterNewSource("Effect_")),
      effectIndex_(effectIndex),
      receiver_(receiver) {}

// A pending end call only holds a weak reference, so an effect that goes without its
// clean-up (a test reset) leaves a call that finds nothing.
Effect::~Effect() = default;

void Effect::EndDurationCall() {
    if (endCallId_) DelayCallManager::Cancel(endCallId_);
    endCallId_ = 0;
    // A duration of zero or less gets no end call, so the effect stays until something else
    // removes it.
    if (EffectData.Duration <= 0) return;
    std::weak_ptr<Effect> weak = weak_from_this();
    endCallId_ = DelayCallManager::DelayCall(
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            // The call is already running, so its id is cleared before the removal can try to
            // cancel it.
            self->endCallId_ = 0;
            EffectsManager::RemoveEffect(self->Receiver(), self);
        },
        EffectData.Duration);
}

// The new data picks the stacking type, the stored data sets the limit. Starting at value 10 with
// a limit of 3, two AddValue hits of 10 give 20 and then 30, and a third adds nothing.
void Effect::UpdateValues(const ::qel::EffectData& newData) {
    const auto type = newData.StackingType;
    const bool addType =
        type == StackingType::AddValue || type == StackingType::AddDuration || type == StackingType::AddAllValues;
    if (addType) {
        // At the limit the count stays; the re-application still ticks and restarts the timer.
        if (StackingCount < EffectData.MaxStackCount) {
            ++StackingCount;
            if (type == StackingType::AddDuration || type == StackingType::AddAllValues) {
                if (newData.Duration == -1) engine::Log::Error("Something wrong");
                EffectData.Duration += newData.Duration;
            }
            if (type == StackingType::AddValue || type == StackingType::AddAllValues) EffectData.Value += newData.Value;
        }
    } else {
        EffectData = newData;
    }
    EndDurationCall();
}

void Effect::StartTick(float tickTime) {
    tickTime_ = tickTime;
    EffectsManager::StartTicking(shared_from_this(), tickTime);
}

void Effect::DueTick() {
    // On a ticking effect Duration shows the time left: 5 with a period of 1 reads 3 after two
    // ticks. An effect without a time limit is not counted down.
    if (EffectData.Duration > 0) EffectData.Duration -= tickTime_;
    EffectsManager::OnTick(*this);
}

void Effect::CleanUp() {
    if (ticking_) EffectsManager::StopTicking(*this);
    if (endCallId_) DelayCallManager::Cancel(endCallId_);
    endCallId_ = 0;
}

}  // namespace qel
