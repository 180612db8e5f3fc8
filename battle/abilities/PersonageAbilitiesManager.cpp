/*
 * Carries one ability use at a time from the choice of a target to the end of the turn.
 * ShowAbilityTargets stores the pending use in one global state; a tap seen by OnUpdate, or a
 * direct call, then hands a target to UseAbilityOnTarget, which casts or builds. The end of the
 * animation, a delay or an immediate call leads to OnCompleteAbility, which starts the cooldown
 * and ends the turn. Completions carry the useId they were made for, so they can arrive late or
 * twice without harm to a newer use.
 */
#include "battle/abilities/PersonageAbilitiesManager.h"

#include "battle/abilities/Abilities.h"
#include "battle/abilities/InGameAbilityData.h"
#include "battle/abilities/Shelter.h"
#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/trenches/OnTrenchObject.h"
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchPoint.h"
#include "battle/turns/TurnManager.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/effects/EffectsManager.h"
#include "combat/health/Health.h"
#include "combat/health/IAbilityTarget.h"
#include "combat/spells/SpellCaster.h"
#include "combat/targets/SpellTarget.h"
#include "combat/triggers/TriggerHolder.h"
#include "core/data/CombatRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/delay/DelayCallManager.h"
#include "core/pool/PrefabsManager.h"
#include "engine/FramePhases.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Input.h"

#include <algorithm>

namespace qel {
namespace {
constexpr float kTapLength = 1000;

// A target kept by handle: its component may go with its object at any time.
struct HeldTarget {
    engine::Ref<engine::Component> component;
    // A plain pointer that may dangle once the component is gone, so it has to be read through
    // get().
    IAbilityTarget* target = nullptr;
    IAbilityTarget* get() const { return component ? target : nullptr; }
};

// A handle can follow a component but not a bare interface, so the target is cast across to its
// component. Null, or a target that is no component, gives an empty hold.
HeldTarget Hold(IAbilityTarget* target) {
    auto* component = dynamic_cast<engine::Component*>(target);
    return component ? HeldTarget{engine::Ref<engine::Component>(component), target} : HeldTarget{};
}

struct AbilitiesUseState {
    engine::Vector3 lastAbilityPosition{0, 0, 0};
    std::vector<HeldTarget> highlightedTargets;
    engine::Ref<InGamePersonage> currentPersonage;
    // The id is kept instead of a pointer, because the holder's ability list can be rebuilt while
    // the use is pending; PendingAbility looks the state up afresh.
    int currentAbilityId = 0;
    HeldTarget currentTarget;
    std::function<void()> currentOnAction, currentOnEndAction;
    bool isAbilityUsed = false;
    // The handle of the delayed completion of a build; -1 means none is waiting.
    int delayedCompleteAction = -1;
    // Counts pending uses, so a completion meant for an earlier one does nothing.
    int useId = 0;
    bool hooked = false;
};
AbilitiesUseState& S() { return engine::Global<AbilitiesUseState>(); }

InGameAbilityData* PendingAbility() {
    auto& s = S();
    auto* personage = s.currentPersonage.get();
    auto* abilities = personage ? personage->Abilities() : nullptr;
    return abilities ? abilities->GetAbilityById(s.currentAbilityId) : nullptr;
}

std::vector<IAbilityTarget*> Bare(const std::vector<HeldTarget>& held) {
    std::vector<IAbilityTarget*> out;
    for (auto& h : held)
        if (auto* t = h.get()) out.push_back(t);
    return out;
}

}  // namespace

// Runs at the first ShowAbilityTargets, and the flag keeps later calls from hooking twice. The
// update hook stays registered between uses, where OnUpdate returns at once because no personage
// is pending.
void PersonageAbilitiesManager::EnsureHooked() {
    auto& s = S();
    if (s.hooked) return;
    s.hooked = true;
    engine::FramePhases::Register(engine::FramePhase::Update, 0, [] { OnUpdate(); });
    InGameManager::OnFinishLevel().Add(&OnFinishLevel);
}

std::vector<IAbilityTarget*> PersonageAbilitiesManager::ShowAbilityTargets(InGamePersonage* personage,
                                                                           InGameAbilityData* ability, bool isEnemy,
                                                                           std::function<void()> onAction,
                                                                           std::function<void()> onEndAction) {
    EnsureHooked();
    // Must come before the new use is stored: it takes the highlights and the radius off the
    // previous personage, and later it would wipe the new callbacks.
    ClearCache();
    auto& s = S();
    // From here on, a completion still waiting for the previous use no longer matches and is
    // ignored.
    ++s.useId;
    s.currentPersonage = personage;
    s.currentAbilityId = ability ? ability->AbilityId : 0;
    s.currentOnAction = std::move(onAction);
    s.currentOnEndAction = std::move(onEndAction);
    s.isAbilityUsed = false;
    // The use is already stored at this point, so the AI can call UseAbilityOnTarget itself with a
    // target of its choice.
    if (isEnemy || !personage || !ability) return {};
    if (auto* abilities = personage->Abilities()) abilities->ShowRadius(static_cast<float>(ability->CurrentRadius()));
    auto targets = GetTargets(personage, ability, 0);
    for (auto* t : targets) {
        t->AbilityHighlight(true);
        s.highlightedTargets.push_back(Hold(t));
    }
    return targets;
}

// Collects targets without changing the pending use, so it can be called at any time. A null
// argument, a missing component or a spell without a record gives an empty list.
std::vector<IAbilityTarget*> PersonageAbilitiesManager::GetTargets(InGamePersonage* personage,
                                                                   InGameAbilityData* ability, int customRadius) {
    std::vector<IAbilityTarget*> out;
    if (!personage || !ability) return out;
    const float radius = static_cast<float>(customRadius != 0 ? customRadius : ability->CurrentRadius());
    const engine::Vector3 at = personage->transform()->position();
    switch (ability->Type()) {
    case AbilityType::UseSpell: {
        const int spellId = ability->ComponentData.SpellId;
        auto* casterHealth = personage->Health();
        if (!casterHealth || !EntitiesDataManager::HasComponent(spellId, std::type_index(typeid(SpellData)))) break;
        const auto spell = EntitiesDataManager::GetComponent<SpellData>(spellId);
        auto* caster = personage->SpellCaster();
        auto* triggers = caster ? caster->TriggerHolder() : nullptr;
        if (!triggers) break;
        auto candidates = triggers->GetTriggersHealths(true, radius);
        if (candidates.empty()) break;
        auto target = EffectsManager::GetTarget(spell, casterHealth->HealthType(), candidates, casterHealth);
        if (!target) break;
        if (target->IsAvailableTarget()) {
            // A spell with several targets yields each health that still exists; otherwise the
            // main target is the one result.
            if (auto& many = target->Targets(); many && !many->empty()) {
                for (auto& pair : *many)
                    if (auto* h = pair.health.get()) out.push_back(h);
            } else if (auto* h = target->MainTarget().health.get()) {
                out.push_back(h);
            }
        }
        // This target serves here just to read its healths, so its subscriptions are dropped
        // before it goes, also when it was not available.
        target->ClearSubscriptions();
        break;
    }
    case AbilityType::Build: {
        auto* onTrench = personage->TrenchObject();
        auto* point = onTrench ? onTrench->CurrentPoint() : nullptr;
        auto* trench = point ? point->Trench() : nullptr;
        if (!trench) break;
        // Candidates are the points of the personage's own trench that lie in the radius and hold
        // no shelter yet. A personage that stands on no point has none.
        for (auto* p : trench->GetPoints())
            if (IsInRadius(at, p->transform()->position(), radius) && !p->ContainsType(OnTrenchObjectType::Shelter))
                out.push_back(p);
        break;
    }
    case AbilityType::ThrowShell:
        break;
    }
    return out;
}

void PersonageAbilitiesManager::UseAbilityOnTarget(InGamePersonage* personage, InGameAbilityData* ability,
                                                   IAbilityTarget* target) {
    auto& s = S();
    // The flag stays set until the next ShowAbilityTargets or the end of the level, so a second
    // tap or call during the animation cannot start the ability again.
    if (s.isAbilityUsed || !personage || !ability || !target) return;
    auto* targetComponent = dynamic_cast<engine::Component*>(target);
    if (!targetComponent) return;
    const int useId = s.useId;
    s.lastAbilityPosition = targetComponent->transform()->position();
    s.isAbilityUsed = true;
    // Called through a copy, because the action may lead to ClearCache, which empties the stored
    // function while it would still be running.
    if (auto start = s.currentOnAction) start();
    if (s.useId != useId || !personage->gameObject()) return;  // the start ended this use
    switch (ability->Type()) {
    case AbilityType::UseSpell: {
        auto* health = dynamic_cast<Health*>(target);
        auto* caster = personage->SpellCaster();
        bool animating = false;
        bool cast = false;
        if (health && caster) {
            auto* receiver = health->EffectReceiver();
            auto spellTarget = std::make_shared<SpellTarget>(TargetPair{
                engine::Ref<UnitCollider>(receiver ? receiver->Collider() : nullptr), engine::Ref<Health>(health)});
            // One key serves the whole manager, so removing before adding leaves a single handler
            // on the caster even if an earlier use left its own behind.
            const engine::HandlerKey key(&S());
            caster->OnEndAnimation.Remove(key);
            caster->OnStartAnimation.Remove(key);
            caster->OnEndAnimation.Add(key, [useId] { OnCompleteAbility(useId); });
            // Captures a local variable by reference, so this handler must be removed before the
            // function returns, which happens right after the cast. The end handler copies useId
            // and may stay.
            caster->OnStartAnimation.Add(key, [&animating] { animating = true; });
            cast = caster->StartCastSpellWithAnimation(ability->ComponentData.SpellId, ability->SourceData, spellTarget,
                                                       false, false, false);
            caster->OnStartAnimation.Remove(key);
        }
        // A refused cast, or a spell delivered without animation, raises no end of
        // animation: the use is complete now.
        if (!cast || !animating) OnCompleteAbility(useId);
        break;
    }
    case AbilityType::Build: {
        auto* point = dynamic_cast<TrenchPoint*>(target);
        // No completion is passed, since the delay set in Build finishes the use.
        if (auto* abilities = personage->Abilities()) abilities->PlaySkillAnimation(nullptr, target);
        if (point) {
            Build(personage, ability, point);
        } else {
            // A target that is no trench point gets no building, but the use still completes, so
            // the turn does not hang.
            OnCompleteAbility(useId);
        }
        break;
    }
    case AbilityType::ThrowShell:
        break;
    }
}

void PersonageAbilitiesManager::Build(InGamePersonage* personage, InGameAbilityData* ability, TrenchPoint* point) {
    auto& s = S();
    const int useId = s.useId;
    auto building = EntitiesDataManager::GetComponent<PrefabData>(ability->ComponentData.BuildingId);
    auto* instance = InGameManager::InstantiateInBattleScene(PrefabRef(building.PrefabComponent));
    auto* shelter = instance ? instance->GetComponent<Shelter>() : nullptr;
    if (!shelter) {
        // The missing shelter is only logged; the delay below is set either way, so the turn still
        // ends after 1.5 seconds.
        engine::Log::Error("No shelter template for building {}", ability->ComponentData.BuildingId);
    } else {
        shelter->transform()->setPosition(point->transform()->position());
        if (auto* health = shelter->GetComponent<Health>())
            if (auto* builder = personage->Health()) health->SetHealthType(builder->HealthType());
        shelter->Initialization(point, ability->SourceData.Power);
    }
    // The handle is stored so that OnFinishLevel can cancel the call if the level ends during the
    // delay.
    s.delayedCompleteAction = DelayCallManager::DelayCall([useId] { OnCompleteAbility(useId); }, BuildCompleteDelay);
}

void PersonageAbilitiesManager::OnCompleteAbility(int useId) {
    auto& s = S();
    if (useId != s.useId || !s.isAbilityUsed) return;  // already completed, or meant for another use
    s.delayedCompleteAction = -1;
    // A handle of its own is needed, because ClearCache resets the stored personage before the
    // turn is ended below.
    engine::Ref<InGamePersonage> personage = s.currentPersonage;
    if (auto* p = personage.get()) {
        if (auto* caster = p->SpellCaster()) caster->OnEndAnimation.Remove(engine::HandlerKey(&S()));
        if (auto* abilities = p->Abilities()) abilities->OnUseAbility();
    }
    // Raised before the end action runs, so a completion triggered from inside that action is
    // rejected. With useId 4 it becomes 5, and any later call with 4 returns at the top.
    ++s.useId;  // exactly once
    if (auto end = s.currentOnEndAction) end();
    ClearCache();
    // The turn ends last, after the cache is cleared: the next turn may store a new use, which
    // ClearCache would otherwise erase.
    if (auto* p = personage.get())
        if (auto* turns = InGameManager::TurnManager()) turns->EndTurn(p);
}

// Takes back what ShowAbilityTargets showed and stored. It leaves useId, isAbilityUsed and
// currentTarget alone, so on its own it does not cancel a completion that is under way.
void PersonageAbilitiesManager::ClearCache() {
    auto& s = S();
    s.currentOnAction = nullptr;
    s.currentOnEndAction = nullptr;
    for (auto& h : s.highlightedTargets)
        if (auto* t = h.get()) t->AbilityHighlight(false);
    s.highlightedTargets.clear();
    // The radius is hidden through the stored personage, so this must happen before the reset.
    if (auto* p = s.currentPersonage.get())
        if (auto* abilities = p->Abilities()) abilities->HideRadius();
    s.currentPersonage.reset();
    s.currentAbilityId = 0;
}

bool PersonageAbilitiesManager::IsInRadius(const engine::Vector3& casterPosition,
                                           const engine::Vector3& targetPosition, float abilityRadius) {
    // Height counts too, and the edge is inside: an offset of (3, 0, 4) has length 5 and is in a
    // radius of 5.
    return glm::length(targetPosition - casterPosition) <= abilityRadius;
}

std::vector<engine::RaycastHit> PersonageAbilitiesManager::RaycastAllUnderMouse(
    engine::Camera* camera, float maxDistance, int layerMask, engine::QueryTriggerInteraction triggers,
    bool sortByDistance) {
    std::vector<engine::RaycastHit> hits;
    if (!camera) camera = engine::Camera::main();
    if (!camera) return hits;
    const auto ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    engine::Vector3 d = ray.direction;
    // A direction of almost no length becomes zero, since normalizing it would give invalid
    // numbers.
    d = glm::length(d) <= 1e-5f ? engine::Vector3(0) : glm::normalize(d);
    engine::Vector3 r = glm::cross(d, engine::Vector3(0, 1, 0));
    // Looking straight up or down, the cross product with the up axis vanishes, so the x axis
    // takes its place. The vectors r and u then span the plane across the ray: for d = (0, 0, 1),
    // r is (-1, 0, 0) and u is (0, 1, 0).
    if (glm::dot(r, r) < 1e-6f) r = glm::cross(d, engine::Vector3(1, 0, 0));
    if (glm::dot(r, r) > 0) r = glm::normalize(r);
    engine::Vector3 u = glm::cross(r, d);
    if (glm::dot(u, u) > 0) u = glm::normalize(u);
    // Starts a little beyond the near plane's distance along the ray; hit distances are measured
    // from these shifted starts.
    const engine::Vector3 base = ray.origin + d * (camera->nearClipPlane + 0.01f);
    // The pointer's own ray first: a small target squarely under it lies between the others.
    const engine::Vector3 starts[] = {base, base + TapRayOffset * u, base - TapRayOffset * u,
                                      base + TapRayOffset * r, base - TapRayOffset * r};
    for (const auto& start : starts) {
        auto found = engine::Physics::RaycastAll(start, d, maxDistance, layerMask, triggers);
        // Hits are not merged, so a collider crossed by several of the five rays appears several
        // times.
        hits.insert(hits.end(), found.begin(), found.end());
    }
    if (sortByDistance && hits.size() >= 2)
        std::stable_sort(hits.begin(), hits.end(),
                         [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

void PersonageAbilitiesManager::OnUpdate() {
    auto& s = S();
    if (!s.currentPersonage || s.isAbilityUsed || !engine::Input::GetMouseButtonDown(0)) return;
    for (auto& hit : RaycastAllUnderMouse(nullptr, kTapLength, engine::LayerMask::DefaultRaycastLayers,
                                          engine::QueryTriggerInteraction::Ignore, true)) {
        auto* target = hit.collider ? hit.collider->gameObject()->GetComponent<IAbilityTarget>() : nullptr;
        // Objects that are no highlighted target are passed over, so one standing in front does
        // not block a tap on a target behind it.
        if (!target || !target->IsHighlighted()) continue;
        s.currentTarget = Hold(target);
        // The ability may be null if the holder no longer has it; UseAbilityOnTarget then ignores
        // the tap.
        UseAbilityOnTarget(s.currentPersonage.get(), PendingAbility(), target);
        // One tap uses one target, even when the rays hit several.
        return;
    }
}

void PersonageAbilitiesManager::OnFinishLevel() {
    auto& s = S();
    s.highlightedTargets.clear();
    // Handles from 0 up count as valid, in line with -1 for none.
    if (s.delayedCompleteAction >= 0) DelayCallManager::Cancel(s.delayedCompleteAction);
    s.delayedCompleteAction = -1;
    // The battle is over: nothing of this use may end a turn or start a cooldown later.
    ++s.useId;
    s.isAbilityUsed = false;
    s.currentOnAction = nullptr;
    s.currentOnEndAction = nullptr;
    s.currentPersonage.reset();
    s.currentAbilityId = 0;
    s.currentTarget = {};
}

InGamePersonage* PersonageAbilitiesManager::CurrentPersonage() { return S().currentPersonage.get(); }
IAbilityTarget* PersonageAbilitiesManager::CurrentTarget() { return S().currentTarget.get(); }
// Keeps the position of the last used target after the use and the level end; it is zero before
// the first use.
engine::Vector3 PersonageAbilitiesManager::LastAbilityPosition() { return S().lastAbilityPosition; }
// Targets whose objects have gone since they were highlighted are left out.
std::vector<IAbilityTarget*> PersonageAbilitiesManager::HighlightedTargets() { return Bare(S().highlightedTargets); }

}  // namespace qel
