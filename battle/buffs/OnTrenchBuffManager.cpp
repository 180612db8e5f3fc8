/*
 * Puts aim buffs on the points of a trench and pays out their reward. Awake waits for the trench,
 * Initialization hooks the turn start, and a turn start can lead through SpawnCheck to PlaceBuff.
 * The buff then does its own polling and calls back into OnBuffActivation, which rewards the
 * personage on the point and removes the buff. The list of current buffs may hold references that
 * have gone empty, so it is pruned before it is counted.
 */
#include "battle/buffs/OnTrenchBuffManager.h"

#include "battle/actions/PersonageThrowManager.h"
#include "battle/buffs/OnTrenchBuff.h"
#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/personages/InGamePersonagesManager.h"
#include "battle/trenches/OnTrenchObject.h"
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchPoint.h"
#include "battle/turns/TurnManager.h"
#include "core/levels/LevelsManager.h"
#include "core/pool/PrefabsManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"

#include <algorithm>
#include <utility>

namespace qel {

void OnTrenchBuffManager::Awake() {
    if (!isWork) return;
    myTrench_ = GetComponent<::qel::Trench>();
    auto* trench = myTrench_.get();
    if (!trench) return;
    // A trench that is ready already is handled at once, as its event may have been raised before
    // this hook.
    if (trench->IsInitialized()) {
        Initialization();
        return;
    }
    trench->OnInitialization.Remove(engine::HandlerKey(this));
    trench->OnInitialization.Add(engine::HandlerKey(this), [this] { Initialization(); });
    hookedTrench_ = true;
}

void OnTrenchBuffManager::Initialization() {
    // Takes the trench handler off, so a later event of the trench does not run this again.
    if (auto* trench = myTrench_.get()) trench->OnInitialization.Remove(engine::HandlerKey(this));
    hookedTrench_ = false;
    // The turn manager may have changed since the last call; the old one must lose the handler
    // before its reference is overwritten.
    if (auto* old = turnManager_.get()) old->OnTurnStart.Remove(engine::HandlerKey(this));
    turnManager_ = InGameManager::TurnManager();
    if (auto* turns = turnManager_.get()) {
        turns->OnTurnStart.Remove(engine::HandlerKey(this));
        turns->OnTurnStart.Add(engine::HandlerKey(this), [this](InGamePersonage* p) { OnTurnStart(p); });
    } else {
        engine::Log::Error("[OnTrenchBuffManager] => Initialization. There is no TurnManager");
    }
    // Read once here, so a later change of level has no effect until the next Initialization.
    tutorialSpawnOnPersonage_ = LevelsManager::CurrentLevel() <= TUTORIAL_LAST_LEVEL;
}

std::vector<OnTrenchBuff*> OnTrenchBuffManager::CurrentBuffs() const {
    std::vector<OnTrenchBuff*> out;
    for (auto& b : currentBuffs_)
        if (b) out.push_back(b.get());
    return out;
}

void OnTrenchBuffManager::OnTurnStart(InGamePersonage* personage) {
    // The point is looked up once and then kept, even if that personage walks away. A point
    // already set skips the lookup and gets its buff whatever the level.
    if (tutorialSpawnOnPersonage_ && !tutorialPoint) {
        const auto team = InGamePersonagesManager::GetPersonages(0).value_or(std::vector<InGamePersonage*>{});
        auto* first = team.empty() ? nullptr : team.front();
        auto* onTrench = first ? first->TrenchObject() : nullptr;
        if (onTrench) tutorialPoint = onTrench->CurrentPoint();
    }
    // This placing does not ask for maxBuffCount, but its buff counts in the SpawnCheck that may
    // follow.
    if (auto* point = tutorialPoint.get()) PlaceBuff(point);
    auto* trench = myTrench_.get();
    const bool firstDue = spawnOnFirstTurn && !checkedFirstTurn_;
    if (firstDue || (personage && trench && personage->TeamId != trench->TeamId)) SpawnCheck();
}

void OnTrenchBuffManager::SpawnCheck() {
    // Buffs picked up or destroyed elsewhere no longer count.
    currentBuffs_.erase(std::remove_if(currentBuffs_.begin(), currentBuffs_.end(), [](const auto& b) { return !b; }),
                        currentBuffs_.end());
    // Returns before the first-turn flag is set, so a full trench leaves the guaranteed spawn due
    // for a later turn start.
    if (static_cast<int>(currentBuffs_.size()) >= maxBuffCount) return;
    // Has to be read before the next line sets the flag, or the first check would lose its
    // guarantee.
    const bool firstDue = spawnOnFirstTurn && !checkedFirstTurn_;
    checkedFirstTurn_ = true;
    // With spawnChance 0.15 a draw of 0.10 spawns and 0.40 does not. The guaranteed check makes no
    // draw here.
    if (!firstDue && !(spawnChance >= engine::Random::Range(0.0f, 1.0f))) return;
    auto* trench = myTrench_.get();
    if (!trench) return;
    std::vector<std::pair<float, TrenchPoint*>> candidates;
    for (auto* p : trench->GetPoints())
        if (p && !p->ContainsType(OnTrenchObjectType::Personage) && !p->ContainsType(OnTrenchObjectType::Buff))
            candidates.emplace_back(0.0f, p);
    // The flag is set by now, so a first check that finds no free point uses up the guarantee.
    if (candidates.empty()) return;
    // One draw per point in the trench's order, then a stable sort: no draw in a comparison.
    for (auto& c : candidates) c.first = engine::Random::value();
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The lowest draw wins; on a tie it is the point that comes first in the trench.
    PlaceBuff(candidates.front().second);
}

void OnTrenchBuffManager::PlaceBuff(TrenchPoint* point) {
    // Lets OnTurnStart ask for the tutorial point again and again: while a buff lies there,
    // nothing is added.
    if (!point || point->ContainsType(OnTrenchObjectType::Buff)) return;
    auto* instance = PrefabsManager::Instantiate(tempAimBuffPrefab);
    auto* buff = instance ? instance->GetComponent<OnTrenchBuff>() : nullptr;
    if (!buff || !buff->OnTrenchObject()) {
        engine::Log::Error("[OnTrenchBuffManager] => PlaceBuff. The template {} is no buff", tempAimBuffPrefab.UniqueId);
        // An instance without the needed components goes back, or it would stay in the scene with
        // nobody tracking it.
        if (instance) PrefabsManager::Destroy(instance->gameObject());
        return;
    }
    currentBuffs_.emplace_back(buff);
    // The point comes before StartWork, because the buff's check gives up while it has no current
    // point.
    point->AddObject(buff->OnTrenchObject(), true, false);
    // The buff can outlive this manager; its handler then finds the reference empty and does
    // nothing.
    engine::Ref<OnTrenchBuffManager> self(this);
    buff->StartWork([self](OnTrenchBuff* b) {
        if (self) self->OnBuffActivation(b);
    });
}

void OnTrenchBuffManager::OnBuffActivation(OnTrenchBuff* buff) {
    if (!buff) return;
    // A buff missing from this manager's list earns no reward.
    const bool known = std::any_of(currentBuffs_.begin(), currentBuffs_.end(),
                                   [buff](const auto& b) { return b.get() == buff; });
    auto* onTrench = buff->OnTrenchObject();
    auto* point = onTrench ? onTrench->CurrentPoint() : nullptr;
    InGamePersonage* standing = nullptr;
    if (point)
        for (auto& object : point->ObjectsOnTrench())
            if (object && object->Type == OnTrenchObjectType::Personage) {
                standing = object->GetComponent<InGamePersonage>();
                break;
            }
    if (known && standing && standing->ThrowManager()) {
        standing->ThrowManager()->AddAimCircleCount(1);
    } else {
        // The reward is skipped, yet the buff is still taken away below.
        engine::Log::Error("Wrong buff");
    }
    RemoveBuff(buff);
}

void OnTrenchBuffManager::RemoveBuff(OnTrenchBuff* buff) {
    auto* onTrench = buff->OnTrenchObject();
    auto* point = onTrench ? onTrench->CurrentPoint() : nullptr;
    if (!point) {
        engine::Log::Error("Buff CurrentPoint is null");
        return;
    }
    // Frees the point first: while it lists a buff, SpawnCheck and PlaceBuff pass it over. The
    // object is destroyed last, since the steps before still use it.
    point->RemoveObject(onTrench);
    currentBuffs_.erase(std::remove_if(currentBuffs_.begin(), currentBuffs_.end(),
                                       [buff](const auto& b) { return !b || b.get() == buff; }),
                        currentBuffs_.end());
    PrefabsManager::Destroy(buff->gameObject());
}

void OnTrenchBuffManager::OnDestroy() {
    if (hookedTrench_)
        if (auto* trench = myTrench_.get()) trench->OnInitialization.Remove(engine::HandlerKey(this));
    // Uses the stored manager, the one that was hooked, and not whichever is current by now.
    if (auto* turns = turnManager_.get()) turns->OnTurnStart.Remove(engine::HandlerKey(this));
}

}  // namespace qel
