/*
 * Applies effects to receivers, ticks them and removes them by effect, source or caster, with all
 * state in one global Books object. ApplyEffect has the handler of the effect's type create the
 * effect, gives it a first tick and files its receiver and caster under the source id; the removal
 * calls follow those ids back. Ticking effects also sit in a list that StartTicking fills and Tick
 * walks on frame updates. Stopping only marks an entry dead, and Tick later compacts the list.
 * Handlers can cause deaths and so re-enter these methods, which is why lookups are repeated after
 * calls out.
 */
#include "combat/effects/EffectsManager.h"

#include "combat/effects/EffectReceiver.h"
#include "combat/effects/handlers/CharactersticChangeEffect.h"
#include "combat/effects/handlers/DamageEffect.h"
#include "combat/effects/handlers/EarthquakeEffect.h"
#include "combat/effects/handlers/HealEffect.h"
#include "combat/effects/handlers/ManaEffect.h"
#include "combat/effects/handlers/ProtectionEffect.h"
#include "combat/effects/handlers/PushEffect.h"
#include "combat/effects/handlers/ShieldEffect.h"
#include "combat/effects/handlers/SummonEffect.h"
#include "combat/effects/handlers/VampirismEffect.h"
#include "combat/health/Health.h"
#include "core/frame/FrameUpdateEvent.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Time.h"

#include <algorithm>
#include <map>
#include <set>

namespace qel {
namespace {

// What OnDeathCaster needs to end a caster's work: each source id is listed once, however many
// receivers it reached.
struct CasterEntry {
    engine::Ref<Health> caster;  // held, so its handle slot (the key) stays its own
    std::vector<std::string> sourceIds;  // in the order they started
};

struct Books {
    // One handler object serves all effects of its type, so anything particular to one effect
    // belongs in the Effect.
    std::map<EffectType, std::unique_ptr<EffectManagerBase>> handlers;
    // Looked up by source id only; each list keeps the order receivers recorded effects.
    std::map<std::string, std::vector<engine::Ref<EffectReceiver>>> effectReceivers;
    // Sources whose next source-wide removal is skipped. The skip uses up the mark, so a second
    // removal goes through.
    std::set<std::string> ignoredSourceId;
    std::map<const void*, CasterEntry> casterSourceIds;
    // One entry per ticking effect, countdown inline, so a frame without a due tick walks
    // this list alone.
    struct TickEntry {
        float current;
        float period;
        // False marks the entry for compaction. Erasing it at once would shift the slots that
        // other effects remember.
        bool live;
        std::shared_ptr<Effect> effect;
    };
    // Effect::tickSlot_ is an index into this list, so whatever moves an entry must rewrite that
    // index.
    std::vector<TickEntry> ticking;
    bool tickHooked = false;

    Books() {
        handlers[EffectType::Damage] = std::make_unique<DamageEffect>();
        handlers[EffectType::CharacteristicChange] = std::make_unique<CharactersticChangeEffect>();
        handlers[EffectType::Summon] = std::make_unique<SummonEffect>();
        handlers[EffectType::Heal] = std::make_unique<HealEffect>();
        handlers[EffectType::ManaRestore] = std::make_unique<ManaEffect>();
        handlers[EffectType::Vampirism] = std::make_unique<VampirismEffect>();
        handlers[EffectType::Shield] = std::make_unique<ShieldEffect>();
        handlers[EffectType::Earthquake] = std::make_unique<EarthquakeEffect>();
        handlers[EffectType::Push] = std::make_unique<PushEffect>();
        handlers[EffectType::Protection] = std::make_unique<ProtectionEffect>();
    }
};

// Only the address matters: it identifies the tick's handler on the frame event.
const int kTickTag = 0;

Books& B() { return engine::Global<Books>(); }

// Removes the first match only. A list has one entry per kept effect, so a receiver with two
// effects of one source is listed twice and loses one entry per call.
void EraseOne(std::vector<engine::Ref<EffectReceiver>>& list, const EffectReceiver* receiver) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.rawPointer() == receiver; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

// Uses find rather than the index operator, which would insert an empty handler for an unknown
// type.
EffectManagerBase* EffectsManager::Handler(EffectType type) {
    auto& h = B().handlers;
    auto it = h.find(type);
    return it == h.end() ? nullptr : it->second.get();
}

std::shared_ptr<Effect> EffectsManager::ApplyEffect(EffectReceiver* receiver, const EffectData& effectData,
                                                    const SourceData& sourceData,
                                                    const std::shared_ptr<Effect>& currentEffect, int effectIndex,
                                                    bool dontRemoveEffectOnEnd,
                                                    const InGameAdditionalEffectData& inGameAdditionalEffectData,
                                                    const std::any& additionalData) {
    if (!receiver) return nullptr;
    Health* holder = receiver->HolderHealth();
    if (!holder || holder->IsDeath()) return nullptr;
    // A running effect is normally refreshed: it takes the new values, ticks at once, and null
    // tells the receiver that there is nothing new to record. With its replace flag set it is
    // removed first and a new one is built below.
    if (currentEffect) {
        if (!currentEffect->DestroyThisEndCreateNewSameEffect) {
            currentEffect->UpdateValues(effectData);
            OnTick(*currentEffect);
            return nullptr;
        }
        RemoveEffect(receiver, currentEffect);
    }
    // A negative duration lasts until removal, while this flag makes the source skip a removal, so
    // the two are refused together.
    if (dontRemoveEffectOnEnd && effectData.Duration < 0) {
        engine::Log::Error("Wrong Effect Data Duration!!!");
        return nullptr;
    }
    auto* handler = Handler(effectData.Type);
    if (!handler) {
        engine::Log::Error("[EffectsManager] => ApplyEffect: no handler for {}", static_cast<int>(effectData.Type));
        return nullptr;
    }
    auto effect = handler->CreateEffect(effectData, sourceData, receiver, effectIndex, inGameAdditionalEffectData,
                                        additionalData);
    if (!effect) return nullptr;
    // Runs after CreateEffect has set up any periodic tick, so a damage effect acts now and again
    // when its countdown ends.
    if (!effectData.SkipTickOnAply) OnTick(*effect);
    if (effectData.Duration == 0) {
        // Instant: done, never kept.
        effect->CleanUp();
        return nullptr;
    }
    auto& b = B();
    if (dontRemoveEffectOnEnd) b.ignoredSourceId.insert(sourceData.SourceId);
    // Added once per kept effect without a duplicate check, to match the single entry that
    // EraseOne takes away.
    b.effectReceivers[sourceData.SourceId].emplace_back(receiver);
    if (Health* caster = sourceData.SourceHealth.get()) {
        // Keyed by the handle's key, the same one OnDeathCaster and ForgetCaster build from a
        // Health pointer. The search below keeps a source that hits five receivers from being
        // listed five times.
        auto& entry = b.casterSourceIds[sourceData.SourceHealth.key()];
        entry.caster = sourceData.SourceHealth;
        auto& ids = entry.sourceIds;
        if (std::find(ids.begin(), ids.end(), sourceData.SourceId) == ids.end()) ids.push_back(sourceData.SourceId);
        (void)caster;
    }
    return effect;
}

// Takes the caster out of the caller's own vector, so the change outlives the call.
void EffectsManager::CheckIgnoredTargets(const SpellData& spellData, HealthType /*casterHealthType*/,
                                         std::vector<TargetPair>& availableTargets, Health* casterHealth) {
    if (!spellData.IgnoreCasterTarget || !casterHealth) return;
    auto it = std::find_if(availableTargets.begin(), availableTargets.end(),
                           [&](const TargetPair& p) { return p.health.get() == casterHealth; });
    if (it != availableTargets.end()) availableTargets.erase(it);
}

// The first effect alone decides the aim: a spell with Heal and then Damage picks its target by
// the heal rule. The caster is dropped beforehand, so the handler does not see it among the
// candidates.
std::shared_ptr<SpellTarget> EffectsManager::GetTarget(const SpellData& spellData, HealthType casterHealthType,
                                                       std::vector<TargetPair>& availableTargets,
                                                       Health* casterHealth) {
    CheckIgnoredTargets(spellData, casterHealthType, availableTargets, casterHealth);
    if (spellData.Effects.empty()) return nullptr;
    auto* handler = Handler(spellData.Effects[0].Type);
    if (!handler) return nullptr;
    return handler->GetTarget(casterHealthType, spellData.Target, availableTargets);
}

// The handler takes back its change first, while the effect is still intact; then the effect is
// cleaned up, the receiver is told and the books lose one entry. An emptied list stays, so
// ReceiverEntries can answer 0 here rather than -1.
void EffectsManager::RemoveEffect(EffectReceiver* receiver, const std::shared_ptr<Effect>& effect) {
    if (!effect) return;
    auto& b = B();
    auto entry = b.effectReceivers.find(effect->SourceData.SourceId);
    if (entry == b.effectReceivers.end()) {
        engine::Log::Error("Something wrong");
        return;
    }
    if (auto* handler = Handler(effect->EffectData.Type)) handler->OnRemoveEffect(*effect);
    effect->CleanUp();
    if (receiver) receiver->OnRemoveEffect(effect);
    // The handler may have removed the entry (a death during removal).
    entry = b.effectReceivers.find(effect->SourceData.SourceId);
    if (entry != b.effectReceivers.end()) EraseOne(entry->second, receiver);
}

void EffectsManager::RemoveEffects(const std::string& sourceId) {
    auto& b = B();
    auto entry = b.effectReceivers.find(sourceId);
    if (entry == b.effectReceivers.end()) return;
    if (b.ignoredSourceId.erase(sourceId)) return;
    // Walks a copy, because each call below erases from the stored list.
    auto receivers = entry->second;
    // The copy can name a receiver twice or hold one that is gone by its turn, so a missing one is
    // no error here.
    for (auto& r : receivers) RemoveEffects(r.get(), sourceId, true);
    b.effectReceivers.erase(sourceId);
}

void EffectsManager::RemoveEffects(EffectReceiver* receiver, const std::string& sourceId, bool ignoreMissingEffects) {
    auto& b = B();
    auto entry = b.effectReceivers.find(sourceId);
    if (entry == b.effectReceivers.end()) return;
    auto& list = entry->second;
    // The reference must also still resolve, since the receiver is called right after this check.
    const bool listed = receiver && std::any_of(list.begin(), list.end(), [&](const auto& r) {
                            return r.rawPointer() == receiver && r.get();
                        });
    if (!listed) {
        if (!ignoreMissingEffects) engine::Log::Error("Something wrong");
        return;
    }
    receiver->RemoveAllEffectsBySourceId(sourceId);
    entry = b.effectReceivers.find(sourceId);
    if (entry != b.effectReceivers.end()) EraseOne(entry->second, receiver);
}

// Ends what the caster started. With sources a and b, where b is marked to outlive its spell, a is
// removed, b stays and loses its mark, and the caster's entry goes in either case.
void EffectsManager::OnDeathCaster(Health* casterHealth) {
    if (!casterHealth) {
        engine::Log::Error("Something wrong");
        return;
    }
    auto& b = B();
    engine::Ref<Health> ref(casterHealth);
    auto it = b.casterSourceIds.find(ref.key());
    if (it == b.casterSourceIds.end()) return;
    // Copied so that deaths or new effects during the removals cannot disturb the loop.
    auto ids = it->second.sourceIds;
    for (const auto& id : ids) RemoveEffects(id);
    b.casterSourceIds.erase(ref.key());
}

void EffectsManager::OnTick(Effect& effect) {
    if (auto* handler = Handler(effect.EffectData.Type)) handler->OnTick(effect);
}

int EffectsManager::ReceiverEntries(const std::string& sourceId) {
    auto& m = B().effectReceivers;
    auto it = m.find(sourceId);
    return it == m.end() ? -1 : static_cast<int>(it->second.size());
}

bool EffectsManager::IsIgnored(const std::string& sourceId) { return B().ignoredSourceId.count(sourceId) != 0; }

std::vector<std::string> EffectsManager::CasterSourceIds(Health* casterHealth) {
    engine::Ref<Health> ref(casterHealth);
    auto& m = B().casterSourceIds;
    auto it = m.find(ref.key());
    return it == m.end() ? std::vector<std::string>{} : it->second.sourceIds;
}

// Counts live entries only, as stopped ones remain in the list until Tick compacts it.
std::size_t EffectsManager::TickingCount() {
    auto& t = B().ticking;
    return static_cast<std::size_t>(std::count_if(t.begin(), t.end(), [](const auto& e) { return e.live; }));
}

void EffectsManager::StartTicking(const std::shared_ptr<Effect>& effect, float period) {
    auto& b = B();
    // An effect already in the list keeps its slot and gets a full new countdown, so it cannot
    // tick twice per period.
    if (effect->ticking_) {
        auto& entry = b.ticking[effect->tickSlot_];
        entry.current = entry.period = period;
        return;
    }
    effect->ticking_ = true;
    // Read before the push, when the size equals the index the new entry will get.
    effect->tickSlot_ = b.ticking.size();
    b.ticking.push_back({period, period, true, effect});
    // Hooked on first use and kept from then on, even when the list runs empty.
    if (!b.tickHooked) {
        b.tickHooked = true;
        engine::HandlerKey key(&kTickTag);
        FrameUpdateEvent::OnUpdate.Remove(key);
        FrameUpdateEvent::OnUpdate.Add(key, [] { Tick(); });
    }
}

// Leaves the entry in place, so it can be called from inside Tick's walk. The list still shares
// ownership of the effect until compaction.
void EffectsManager::StopTicking(Effect& effect) {
    if (!effect.ticking_) return;
    effect.ticking_ = false;
    B().ticking[effect.tickSlot_].live = false;
}

void EffectsManager::Tick() {
    auto& b = B();
    const float dt = engine::Time::deltaTime();
    // Effects started during the walk wait for the next frame, as with a raised event; the
    // list only grows during the walk, so slots stay valid until it is compacted after.
    const std::size_t n = b.ticking.size();
    // Set only when the walk meets a dead entry. An effect that stops during its own tick is
    // therefore compacted on a later frame.
    bool stale = false;
    for (std::size_t i = 0; i < n; ++i) {
        auto& entry = b.ticking[i];
        if (!entry.live) {
            stale = true;
            continue;
        }
        // The tick fires on the frame after the countdown reaches zero: with a period of 1 and
        // frames of 0.25, four walks bring it to 0 and the fifth fires.
        if (entry.current > 0) {
            entry.current -= dt;
            continue;
        }
        // Reset before the tick, so a restart made by the handler is not overwritten. The entry
        // reference must not be used after DueTick, which may reallocate the list.
        entry.current = entry.period;
        // Held through the tick: the handler may remove the effect (a death) or grow the list.
        auto effect = entry.effect;
        try {
            effect->DueTick();
        } catch (const std::exception& e) {
            // A tick never ends the frame: the failing effect stops ticking.
            engine::Log::Exception(e);
            effect->CleanUp();
        }
    }
    if (!stale) return;
    // Moves live entries down in order and rewrites their slots: with A live, B dead and C live, C
    // goes from slot 2 to 1. Dead entries leave tickSlot_ alone, so an effect stopped and started
    // again keeps the slot of its newer entry.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < b.ticking.size(); ++i) {
        if (!b.ticking[i].live) continue;
        if (kept != i) b.ticking[kept] = std::move(b.ticking[i]);
        b.ticking[kept].effect->tickSlot_ = kept;
        ++kept;
    }
    b.ticking.resize(kept);
}

// Skips the handlers' OnRemoveEffect and the receiver's callback, as the receiver is going away.
// Unlike RemoveEffect it also drops a source's list once that is empty.
void EffectsManager::ForgetReceiver(EffectReceiver* receiver, const std::vector<std::shared_ptr<Effect>>& effects) {
    auto& b = B();
    for (const auto& effect : effects) {
        effect->CleanUp();
        auto entry = b.effectReceivers.find(effect->SourceData.SourceId);
        if (entry == b.effectReceivers.end()) continue;
        EraseOne(entry->second, receiver);
        if (entry->second.empty()) b.effectReceivers.erase(entry);
    }
}

void EffectsManager::ForgetCaster(Health* casterHealth) {
    engine::Ref<Health> ref(casterHealth);
    B().casterSourceIds.erase(ref.key());
}

}  // namespace qel
