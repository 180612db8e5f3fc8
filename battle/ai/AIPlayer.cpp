/*
 * Runs one team's turns from the turn manager's start and end events. A turn start stores the
 * current personage and enters TryDoAction, where a walk, the special ability and a throw are
 * tried in that order; a failed attempt falls through to the next, a started one finishes later
 * through a delayed call or a mode event. A finished walk or completed action schedules
 * TryDoAction again after a pause, until an ability or shot is fired and clears
 * isActionAvailable_. Initialization has to come first, as it builds the roster and subscribes to
 * the turns, while OnTurnEnd drops the pending calls and hooks that belong to one turn.
 */
#include "battle/ai/AIPlayer.h"

#include "battle/shells/StickyShell.h"

#include "battle/abilities/Abilities.h"
#include "battle/abilities/InGameAbilityData.h"
#include "battle/abilities/PersonageAbilitiesManager.h"
#include "battle/actions/PersonageActionModes.h"
#include "battle/actions/PersonageThrowManager.h"
#include "battle/ai/AIBehaviourAsset.h"
#include "battle/ai/AIRandom.h"
#include "battle/ai/AiPersonage.h"
#include "battle/flow/InGameManager.h"
#include "battle/movement/TrenchMoveComponent.h"
#include "battle/movement/TrenchMoveManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/personages/InGamePersonagesManager.h"
#include "battle/ragdoll/HittedRagdoll.h"
#include "battle/shells/Shell.h"
#include "battle/trenches/OnTrenchObject.h"
#include "battle/trenches/TrenchPoint.h"
#include "battle/turns/TurnManager.h"
#include "combat/health/Health.h"
#include "core/levels/LevelsManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Statics.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qel {
namespace {
// The ability slot this code queries. The same index goes to SetMode, so the ability manager and
// the action modes must number slots alike.
constexpr int kSpecialSlot = 1;
// Passed to GetTargets when the target may be out of reach, so that TryMove can find someone worth
// walking to.
constexpr int kHelpTargetSearchRadius = 30;
// While no ally is hurt, this ability id picks its target by neighbours instead of by health
// alone.
constexpr int kAbilityNearHurtAlly = 182;
// This ability id is held back until its weakest target is at or below HP_PERCENT_FOR_HELP.
constexpr int kAbilityOnlyWhenHurt = 174;

// The switch skips formatting and output, but the arguments are still evaluated at the call, so
// they must have no side effects.
template <class... A>
void Say(fmt::format_string<A...> f, A&&... a) {
    if (AIPlayer::LOG_ENABLED) engine::Log::Info("[AIPlayer] => {}", fmt::format(f, std::forward<A>(a)...));
}

std::string NameOf(const engine::Component* c) { return c ? c->gameObject()->name() : "null"; }
// The cast goes across from the target interface to the component side of the same object; a
// target that is no component is logged as "null".
std::string TargetName(const IAbilityTarget* t) { return NameOf(dynamic_cast<const engine::Component*>(t)); }

// Null covers three cases alike: no personage, no trench object, or an object that stands on no
// point.
TrenchPoint* PointOf(const InGamePersonage* p) {
    auto* onTrench = p ? p->TrenchObject() : nullptr;
    return onTrench ? onTrench->CurrentPoint() : nullptr;
}

// A missing Health counts as 0, which sorts as the most hurt. Callers therefore filter such
// entries out first, as Living and the UseSpell branch do.
float HealthFraction(const Health* h) { return h ? h->healthPercent : 0.0f; }
float HealthFraction(const IAbilityTarget* t) { return HealthFraction(dynamic_cast<const Health*>(t)); }

bool HasPersonage(const TrenchPoint* point) {
    if (!point) return false;
    for (auto& object : point->ObjectsOnTrench())
        if (object && object->Type == OnTrenchObjectType::Personage) return true;
    return false;
}

// A target may be a trench point itself or a component sharing its game object with an
// OnTrenchObject; both lead to a point, anything else to null.
TrenchPoint* PointOfTarget(IAbilityTarget* target) {
    if (auto* point = dynamic_cast<TrenchPoint*>(target)) return point;
    auto* component = dynamic_cast<engine::Component*>(target);
    auto* onTrench = component ? component->GetComponent<OnTrenchObject>() : nullptr;
    return onTrench ? onTrench->CurrentPoint() : nullptr;
}

engine::Vector3 PositionOf(IAbilityTarget* target) {
    auto* component = dynamic_cast<engine::Component*>(target);
    return component ? component->transform()->position() : engine::Vector3(0, 0, 0);
}

// The trench points nearest to the mines still armed (a mine far from any trench has none).
std::vector<TrenchPoint*> ActiveMinePoints() {
    // Two mines near one point list it twice, which does no harm because the list is only searched
    // for membership.
    std::vector<TrenchPoint*> points;
    for (auto* mine : StickyShell::ActiveStickyShells())
        if (auto* point = mine ? mine->ClosesTrenchPoint() : nullptr) points.push_back(point);
    return points;
}

struct AIEvents {
    engine::Event<AIPlayer*> onInitialized;
};
}  // namespace

engine::Event<AIPlayer*>& AIPlayer::OnInitialized() { return engine::Global<AIEvents>().onInitialized; }

// May run again: it restarts the accuracy clock, rebuilds the roster and replaces the turn
// handlers. If neither side has AI settings, settings_ keeps the value it had.
void AIPlayer::Initialization() {
    currentWeakAccuracyTime_ = WEEAK_ACCURACY_AFTER_TIME;
    const auto& config = InGameManager::LevelConfig();
    // A side without settings of its own plays with the other side's (an AI on the player's
    // side mirrors the opponent's strength).
    const PlayerConfig* own = config.Player(teamId);
    const PlayerConfig* other = config.Player(OpponentTeam());
    if (own && own->AISettings)
        settings_ = *own->AISettings;
    else if (other && other->AISettings)
        settings_ = *other->AISettings;

    // Detach the old callbacks before the roster is dropped, or a personage no longer on the team
    // could still trigger decisions here.
    for (auto& [personage, ai] : personages_)
        if (ai) ai->onCompleteAction = nullptr;
    personages_.clear();
    if (auto team = InGamePersonagesManager::GetPersonages(teamId)) {
        for (auto* personage : *team) {
            auto* ai = personage->GetComponent<AiPersonage>();
            if (!ai) ai = personage->gameObject()->AddComponent<AiPersonage>();
            // The callback is kept by the personage's component and could outlive this object, so
            // it holds a Ref and tests it instead of using a bare this.
            engine::Ref<AIPlayer> self(this);
            ai->Initialization([self](AiPersonage* p) {
                if (self) self->OnPersonageCompleteAction(p);
            });
            // The starting point counts as claimed, which keeps teammates from choosing it until
            // its owner prefers another.
            ai->PreferTrenchPoint = PointOf(personage);
            personage->IsAIPlayer = true;
            if (auto* health = personage->Health())
                health->SetHealthType(teamId == 0 ? HealthType::Ally : HealthType::Enemy);
            personages_.emplace_back(personage, ai);
        }
    }

    // Removing before adding leaves one handler per event after a repeated Initialization.
    // turnsHooked_ remembers the manager used, since the current one may differ by the time of
    // removal.
    UnhookTurns();
    if (auto* turns = InGameManager::TurnManager()) {
        const auto key = engine::HandlerKey(this);
        turns->OnTurnStart.Add(key, [this](InGamePersonage* p) { OnTurn(p); });
        turns->OnTurnEnd.Add(key, [this](InGamePersonage* p) { OnTurnEnd(p); });
        turnsHooked_ = turns;
    }
    // Update is idle until this is set; setting it before the event lets listeners see a ready AI.
    initialized_ = true;
    OnInitialized().Invoke(this);
}

// Null for a personage outside the roster, which is how OnTurn and OnTurnEnd ignore the other
// team's turns.
AiPersonage* AIPlayer::AiOf(const InGamePersonage* personage) const {
    if (!personage) return nullptr;
    for (auto& [p, ai] : personages_)
        if (p.get() == personage) return ai.get();
    return nullptr;
}

InGamePersonage* AIPlayer::CurrentPersonage() const { return currentPersonage_.get(); }

// Entries without Health are left out, so callers may read it unchecked. The manager's order is
// kept and decides ties in the stable sorts.
std::vector<InGamePersonage*> AIPlayer::Living(int team) const {
    std::vector<InGamePersonage*> out;
    if (auto all = InGamePersonagesManager::GetPersonages(team))
        for (auto* p : *all)
            if (p && p->Health() && !p->Health()->IsDeath()) out.push_back(p);
    return out;
}

void AIPlayer::Update() {
    if (!initialized_) return;
    const float dt = engine::Time::deltaTime();
    // This clock runs through both teams' turns and on below zero; TryThrowGrenade tests for a
    // negative value.
    currentWeakAccuracyTime_ -= dt;
    // An empty id means none of this team's personages is on turn, so the turn timer rests.
    if (!useMaxTimer || currentPlayerId_.empty()) return;
    currentTurnTimer_ -= dt;
    if (currentTurnTimer_ > 0) return;
    // Rearm before asking for the end: if the turn does not end at once, the next request comes a
    // full maxTurnTimer later and not on the next frame.
    currentTurnTimer_ = maxTurnTimer;
    if (auto* turns = InGameManager::TurnManager()) turns->EndTurn(currentPersonage_.get());
}

// Resets the per-turn flags before the first decision, because TryDoAction and the steps below it
// read them.
void AIPlayer::OnTurn(InGamePersonage* personage) {
    auto* ai = AiOf(personage);
    if (!ai) return;
    Say("{} Start turn", NameOf(personage));
    tryHelpNow_ = tryKillNow_ = alreadyTryJustWantRun_ = false;
    currentAIPersonage_ = ai;
    currentPersonage_ = personage;
    waitForNextStage_ = PersonageActionModeType::None;
    isActionAvailable_ = true;
    currentPlayerId_ = personage->UniqueId;
    currentTurnTimer_ = maxTurnTimer;
    // Rolled once and kept for the whole turn: when true, helping walks and the ability are
    // skipped in favour of a throw.
    tryKillNow_ = SomeoneNeedKill();
    // A personage still lying as a ragdoll gets RagdollActionDelay seconds before its first
    // decision; otherwise the decision is made within this event.
    auto* ragdoll = personage->GetComponent<HittedRagdoll>();
    if (!ragdoll || !ragdoll->IsEnabled()) {
        TryDoAction();
        return;
    }
    delayedDoAction_.Cancel();
    engine::Ref<AIPlayer> self(this);
    delayedDoAction_ = DelayCallManager::DelayCallData(DelayCallManager::DelayCall(
        [self] {
            if (self) self->TryDoAction();
        },
        RagdollActionDelay));
}

// The delayed decision and shot read currentPersonage_ when they fire, so they must be cancelled
// here or they would act for whoever has the next turn. Clearing the id stops the turn timer.
void AIPlayer::OnTurnEnd(InGamePersonage* personage) {
    if (!AiOf(personage)) return;
    Say("{} End turn", NameOf(personage));
    tryHelpNow_ = tryKillNow_ = false;
    currentPlayerId_.clear();
    delayedDoAction_.Cancel();
    delayedUseAbility_.Cancel();
    delayedShootToPosition_.Cancel();
    UnhookInterruptions();
    UnhookSetMode();
    waitForNextStage_ = PersonageActionModeType::None;
    currentPersonage_.reset();
    currentAIPersonage_.reset();
    isActionAvailable_ = false;
}

// Stops at the first attempt that starts something. It can run several times in one turn, for
// instance to throw after a walk; with no current personage it does nothing.
void AIPlayer::TryDoAction() {
    if (!currentPersonage_) return;
    waitForNextStage_ = PersonageActionModeType::None;
    if (TryMove()) return;
    if (!tryKillNow_ && TryUseAbility()) return;
    TryThrowGrenade();
}

bool AIPlayer::IsAbilityAvailable(InGamePersonage* personage) const {
    auto* abilities = personage ? personage->Abilities() : nullptr;
    if (!abilities) return false;
    const auto slots = abilities->GetAvailableIndexes();
    if (std::find(slots.begin(), slots.end(), kSpecialSlot) == slots.end()) return false;
    auto* ability = abilities->GetAbilityByIndex(kSpecialSlot);
    // Throwable shells are excluded because TryThrowGrenade handles that kind of special itself. A
    // cooldown of exactly 0 counts as ready.
    return ability && ability->Type() != AbilityType::ThrowShell && ability->CurrentCooldown <= 0;
}

// The acting personage is on its own team's list, so its own wounds count too.
bool AIPlayer::SomeoneNeedHelpBuff() const {
    for (auto* p : Living(teamId))
        if (HealthFraction(p->Health()) <= HP_PERCENT_FOR_HELP) return true;
    return false;
}

bool AIPlayer::SomeoneNeedKill() const {
    bool weak = false;
    for (auto* p : Living(OpponentTeam())) weak = weak || HealthFraction(p->Health()) < HP_PERCENT_FOR_KILL;
    // The draw is made only if some opponent is below the kill threshold. If it is even, skill 0
    // passes in 20% of cases (0.3 of 1.5) and skill 0.9 in 50% (0.3 of 0.6).
    return weak && AIRandom::Range(Skill(), 1.5f) > 1.2f;
}

// The plain worth of a point, without chance: a barricade adds 1 and a shelter 2, so a point with
// both gains 3.
float AIPlayer::GetPointEfficiency(TrenchPoint* point) const {
    if (!point) return 0;
    float v = point->DefaultEfficiency();
    if (point->HasBarricade()) v += 1;
    if (point->ContainsType(OnTrenchObjectType::Shelter)) v += 2;
    return v;
}

// Blurs the plain worth by skill, using two draws per non-null point. With base 3, skill 0.5 and
// draws 0.8 and 0.9 the score is 2.4 - 0.3 = 2.1; at skill 1 both draws are 1 and nothing is lost.
float AIPlayer::GetPointEfficiency(TrenchPoint* point, const ::qel::AISettings& settings, bool escapeCrowd) const {
    if (!point) return 0;
    const float s = settings.Skill;
    float v = GetPointEfficiency(point) * AIRandom::Range(s, 1.0f);
    if (settings.AIBehaviour && settings.AIBehaviour->Contains(AIBehaviourType::BarricadeLover) && point->HasBarricade())
        v += 0.5f;
    if (escapeCrowd)
        if (auto near = TrenchMoveManager::GetClosesPoints(point, 1))
            for (auto* n : *near)
                if (HasPersonage(n)) v -= s;
    const float before = v;
    // Crowding can push the score below zero, and clamp needs its upper bound no lower than its
    // lower one; the max ensures that, so a score of -0.4 becomes 0.
    v = std::clamp(v - 3 * (1 - AIRandom::Range(s, 1.0f)), 0.0f, std::max(before, 0.0f));
    // On levels below MinesAttractBelowLevel, a point next to an armed mine outranks ordinary
    // points. The test comes after the draws, so mines do not change how many random numbers are
    // used.
    if (LevelsManager::CurrentLevel() < MinesAttractBelowLevel) {
        const auto mines = ActiveMinePoints();
        if (std::find(mines.begin(), mines.end(), point) != mines.end()) {
            Say("Love Mines");
            return MineScore;
        }
    }
    return v;
}

// Looks at the points teammates prefer, not at where they stand. The asker's own claim is ignored,
// so it may keep it.
bool AIPlayer::IsCanClaimPoint(TrenchPoint* point, AiPersonage* aiPersonage) const {
    for (auto& [p, ai] : personages_)
        if (ai && ai.get() != aiPersonage && ai->PreferTrenchPoint.get() == point) return false;
    return true;
}

// Whoever stands on the point itself does not count, only those on other points within range.
bool AIPlayer::IsSomeoneNearBy(TrenchPoint* point, int range) const {
    auto near = TrenchMoveManager::GetClosesPoints(point, range);
    if (!near || near->empty()) return false;
    for (auto* n : *near)
        if (n != point && HasPersonage(n)) return true;
    return false;
}

// Returns true only once a walk is under way; its end is then reported through OnSetMode. Any
// false leaves the choice to the ability or the throw.
bool AIPlayer::TryMove() {
    Say("TryMove");
    auto* p = currentPersonage_.get();
    auto* ai = currentAIPersonage_.get();
    auto* walker = p ? p->MoveComponent() : nullptr;
    auto* modes = p ? p->Modes() : nullptr;
    auto* current = PointOf(p);
    if (!p || !ai || !walker || !modes || !current) return false;
    const float s = Skill();
    const bool escapeCrowd = s > 0.5f;
    const int moves = walker->LeftSpeed;
    if (moves <= 0) return false;

    TrenchPoint* destination = nullptr;
    bool helpMove = false;
    // The chance of a helping walk equals the skill, and the draw is made only after the cheaper
    // conditions hold.
    if (!tryKillNow_ && IsAbilityAvailable(p) && SomeoneNeedHelpBuff() && AIRandom::Range(0.0f, 1.0f) < s) {
        Say("CanHelp");
        auto [target, point] = GetTargetForAbility(p, false);
        if (target && point) {
            Say("Target:{}", TargetName(target));
            auto* ability = p->Abilities()->GetAbilityByIndex(kSpecialSlot);
            const float radius = static_cast<float>(ability->ComponentData.DefaultRadius + ability->radiusFromCharacteristics);
            // The target is already in reach, so no step is needed and the ability is tried from
            // here.
            if (PersonageAbilitiesManager::IsInRadius(p->transform()->position(), PositionOf(target), radius))
                return false;
            // Lets TryUseAbility ignore its random refusal after the walk, since the walk was made
            // for the ability.
            tryHelpNow_ = true;
            helpMove = true;
            destination = point;
        }
    }
    if (!helpMove) {
        float wantRun = 0;
        // Restlessness is rolled once per turn and matters above 0.55. At skill 0.6 the roll stays
        // within 0.5 and cannot reach that alone, but a Runner adds 0.2 and can.
        if (!alreadyTryJustWantRun_) {
            wantRun = AIRandom::Range(0.0f, 1.1f - s);
            if (settings_.AIBehaviour && settings_.AIBehaviour->Contains(AIBehaviourType::Runner)) wantRun += (1 - s) * 0.5f;
        }
        alreadyTryJustWantRun_ = true;

        struct Candidate {
            TrenchPoint* point;
            float score;
            float distance;
        };
        std::vector<Candidate> candidates;
        if (auto all = TrenchMoveManager::GetAllPoints(current))
            for (auto* point : *all) {
                if (point == current || !IsCanClaimPoint(point, ai)) continue;
                // One draw per candidate, in the trench's order, before any comparison.
                const float score = GetPointEfficiency(point, settings_, escapeCrowd);
                candidates.push_back({point, score, glm::distance(point->transform()->position(), p->transform()->position())});
            }
        // Higher scores come first and the nearer point wins a tie, such as several points clamped
        // to 0.
        std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            if (a.score != b.score) return a.score > b.score;
            return a.distance < b.distance;
        });
        TrenchPoint* best = candidates.empty() ? nullptr : candidates.front().point;

        // The extra 0.1 favours staying when scores are equal. Restlessness lowers it, as does
        // recent damage here, with a one in three chance because the integer Range excludes its
        // upper bound.
        float stay = GetPointEfficiency(current, settings_, escapeCrowd) + 0.1f;
        if (wantRun > 0.55f) stay -= wantRun;
        if (ai->ReceivedDamageOnThisPoint && AIRandom::Range(0, 3) == 0) stay -= 0.5f;
        // The best point is scored again with fresh draws, so the result can differ from the score
        // that ranked it. A scored 2.0 against a stay of 1.5 + 0.1 gives 0.4 and the personage
        // moves.
        const float diff = GetPointEfficiency(best, settings_, escapeCrowd) - stay;
        Say("BestPointDiff:{}", diff);
        if (best && diff > 0) {
            ai->PreferTrenchPoint = best;
            destination = best;
        }
    }

    Say("needPoint: {}", NameOf(destination));
    if (!destination || destination == current) return false;
    auto path = TrenchMoveManager::GetAvailablePath(current, destination, moves);
    if (!path || path->empty()) {
        Say("path is null");
        return false;
    }
    TrenchPoint* final = path->back();
    // A helper stops one point short when the end has a neighbour: on a path of four points it
    // takes index 2. At least three points are required and the earlier one must be open to it.
    if (helpMove && IsSomeoneNearBy(final, 1) && path->size() >= 3 &&
        TrenchMoveManager::CanMoveTo((*path)[path->size() - 2]))
        final = (*path)[path->size() - 2];
    if (final == current) return false;
    // A personage without a walking agent never arrives; it stays and acts otherwise.
    if (!walker->Agent()) {
        Say("no walking agent");
        return false;
    }

    // The end of the walk is recognised by the mode returning to ThrowAbility.
    waitForNextStage_ = PersonageActionModeType::ThrowAbility;
    modes->SetMode(PersonageActionModeType::Move);
    Say("MoveTo: {}", NameOf(final));
    TrenchMoveManager::OnSelectPoint(final);
    if (!walker->IsMoveNow) {
        // The walk was refused: back to the throw, and decide otherwise.
        waitForNextStage_ = PersonageActionModeType::None;
        modes->SetMode(PersonageActionModeType::ThrowAbility);
        return false;
    }
    // Subscribing only after the walk has begun keeps the mode switches made above from reaching
    // OnSetMode.
    UnhookSetMode();
    modes->OnSetMode.Add(engine::HandlerKey(this), [this](PersonageActionModes* m) { OnSetMode(m); });
    setModeHooked_ = modes;
    return true;
}

// Other modes are ignored. The handler removes itself on the awaited one, so each walk leads to
// one further decision.
void AIPlayer::OnSetMode(PersonageActionModes* modes) {
    if (!modes || modes->CurrentMode != waitForNextStage_) return;
    UnhookSetMode();
    delayedShootToPosition_.Cancel();
    OnPersonageCompleteAction(currentAIPersonage_.get());
}

void AIPlayer::OnPersonageCompleteAction(AiPersonage*) {
    // After an ability or a shot has been fired, its completion must not start another action in
    // the same turn.
    if (!isActionAvailable_) return;
    delayedDoAction_.Cancel();
    engine::Ref<AIPlayer> self(this);
    delayedDoAction_ = DelayCallManager::DelayCallData(DelayCallManager::DelayCall(
        [self] {
            if (self) self->TryDoAction();
        },
        AIRandom::Range(1.5f, GetMaxActionDelay(Skill()))));
}

bool AIPlayer::TryUseAbility() {
    auto* p = currentPersonage_.get();
    if (!p || !IsAbilityAvailable(p)) return false;
    auto* ability = p->Abilities()->GetAbilityByIndex(kSpecialSlot);
    // Without a hurt ally half of even draws pass. With one and skill 0.6 the value runs from 0.3
    // to 1.3, so 80% pass.
    float u = AIRandom::Range(0.0f, 1.0f);
    if (SomeoneNeedHelpBuff()) u += Skill() * 0.5f;
    if (u < 0.5f && !tryHelpNow_) return false;
    const auto targets = PersonageAbilitiesManager::GetTargets(p, ability, 0);
    if (targets.empty()) {
        Say("NoTargets for ability:{}", ability->AbilityId);
        return false;
    }
    IAbilityTarget* target = GetTargetForAbility(p, true).first;
    // The choice is made separately from the list of permitted targets, notably for Build, which
    // returns a trench point, so it is checked against that list before use.
    if (target && std::find(targets.begin(), targets.end(), target) == targets.end()) {
        engine::Log::Error("Wrong ai abilityTarget");
        target = nullptr;
    }
    if (!target) {
        Say("Target is null for ability:{}", ability->AbilityId);
        return false;
    }
    p->Modes()->SetMode(PersonageActionModeType::Ability, kSpecialSlot);
    const int abilityId = ability->AbilityId;
    Say("Prepare:{}", abilityId);
    engine::Ref<AIPlayer> self(this);
    engine::Ref<InGamePersonage> personage(p);
    // During the pause the target may be destroyed and the ability data replaced. The target is
    // therefore held as a component Ref, and the ability by id to be looked up again.
    engine::Ref<engine::Component> held(dynamic_cast<engine::Component*>(target));
    delayedUseAbility_.Cancel();
    delayedUseAbility_ = DelayCallManager::DelayCallData(DelayCallManager::DelayCall(
        [self, personage, held, abilityId] {
            if (!self || !personage) return;
            Say("Use ability:{}", abilityId);
            // Cleared before the ability is used, so a completion reported from within the call
            // already finds further decisions blocked.
            self->isActionAvailable_ = false;
            auto* chosen = dynamic_cast<IAbilityTarget*>(held.get());
            auto* abilities = personage->Abilities();
            auto* data = abilities ? abilities->GetAbilityById(abilityId) : nullptr;
            if (!chosen || !data) {
                // The target went away during the pause: nothing to use it on.
                self->EndTurnWithoutAction("ability target gone");
                return;
            }
            PersonageAbilitiesManager::UseAbilityOnTarget(personage.get(), data, chosen);
        },
        AIRandom::Range(1.0f, GetMaxActionDelay(Skill()))));
    return true;
}

// Returns the target and the point to walk to for it. The point can be null when the target is not
// on a trench, and TryMove then drops the helping walk.
std::pair<IAbilityTarget*, TrenchPoint*> AIPlayer::GetTargetForAbility(InGamePersonage* personage, bool inRadius) const {
    auto* abilities = personage ? personage->Abilities() : nullptr;
    if (!abilities) return {nullptr, nullptr};
    const auto slots = abilities->GetAvailableIndexes();
    auto* ability = abilities->GetAbilityByIndex(kSpecialSlot);
    if (!ability || std::find(slots.begin(), slots.end(), kSpecialSlot) == slots.end() ||
        ability->Type() == AbilityType::ThrowShell)
        return {nullptr, nullptr};
    switch (ability->Type()) {
    case AbilityType::UseSpell: {
        std::vector<IAbilityTarget*> healths;
        // With inRadius the search matches the one in TryUseAbility; without it the wider radius
        // also finds allies that must be walked to.
        for (auto* t : PersonageAbilitiesManager::GetTargets(personage, ability, inRadius ? 0 : kHelpTargetSearchRadius))
            if (dynamic_cast<Health*>(t)) healths.push_back(t);
        if (healths.empty()) return {nullptr, nullptr};
        auto* target = GetBestTargetForAbility(healths, ability);
        return {target, target ? PointOfTarget(target) : nullptr};
    }
    // Building goes to the trench point of the weakest living teammate that has no shelter there,
    // so the target and the destination are the same point.
    case AbilityType::Build: {
        std::vector<InGamePersonage*> candidates;
        for (auto* p : Living(teamId)) {
            if (inRadius && !PersonageAbilitiesManager::IsInRadius(personage->transform()->position(),
                                                                 p->transform()->position(),
                                                                 static_cast<float>(ability->CurrentRadius())))
                continue;
            auto* point = PointOf(p);
            if (point && !point->ContainsType(OnTrenchObjectType::Shelter)) candidates.push_back(p);
        }
        if (candidates.empty()) return {nullptr, nullptr};
        std::stable_sort(candidates.begin(), candidates.end(), [](InGamePersonage* a, InGamePersonage* b) {
            return HealthFraction(a->Health()) < HealthFraction(b->Health());
        });
        auto* point = PointOf(candidates.front());
        return {point, point};
    }
    default:
        return {nullptr, nullptr};
    }
}

IAbilityTarget* AIPlayer::GetBestTargetForAbility(const std::vector<IAbilityTarget*>& targets,
                                                  const InGameAbilityData* ability) const {
    if (targets.empty()) return nullptr;
    auto ordered = targets;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](IAbilityTarget* a, IAbilityTarget* b) { return HealthFraction(a) < HealthFraction(b); });
    const int id = ability ? ability->AbilityId : 0;
    if (id == kAbilityNearHurtAlly && !SomeoneNeedHelpBuff()) {
        std::vector<char> crowded;
        crowded.reserve(ordered.size());
        // Neighbours are looked up once per target, outside the comparison. The stable sort keeps
        // health order within both groups: for 0.7 alone and 0.8 and 0.9 with neighbours, 0.8 is
        // chosen.
        for (auto* t : ordered) crowded.push_back(IsSomeoneNearBy(PointOfTarget(t), 1) ? 1 : 0);
        std::vector<std::size_t> index(ordered.size());
        for (std::size_t i = 0; i < index.size(); ++i) index[i] = i;
        std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) { return crowded[a] > crowded[b]; });
        return ordered[index.front()];
    }
    // The list is sorted, so the first entry speaks for all: if the weakest is at 0.7, nobody
    // needs this ability; at 0.6 it is used.
    if (id == kAbilityOnlyWhenHurt && HealthFraction(ordered.front()) > HP_PERCENT_FOR_HELP) return nullptr;
    return ordered.front();
}

InGamePersonage* AIPlayer::GetTargetForGrenade() const {
    const auto living = Living(OpponentTeam());
    if (living.empty()) return nullptr;
    // A turn already set on a kill skips the draw. Otherwise skill raises the chance of picking
    // the weakest, and the rest of the time any living opponent may be hit.
    if (tryKillNow_ || AIRandom::Range(Skill(), 1.5f) > 1.2f) {
        InGamePersonage* weakest = living.front();
        for (auto* p : living)
            if (HealthFraction(p->Health()) < HealthFraction(weakest->Health())) weakest = p;
        return weakest;
    }
    return living[static_cast<std::size_t>(AIRandom::Range(0, static_cast<int>(living.size())))];
}

engine::Vector3 AIPlayer::ApplyAccuracy(const engine::Vector3& target, float accuracy, float maxOffset,
                                        std::optional<int> seed) {
    // The largest miss in world units: accuracy 0.8 with an offset of 5 gives a radius of 1.
    // Height is left as it is.
    const float radius = (1 - std::clamp(accuracy, 0.0f, 1.0f)) * maxOffset;
    if (!seed) {
        const glm::vec2 u = AIRandom::InsideUnitCircle();
        return target + engine::Vector3(radius * u.x, 0, radius * u.y);
    }
    engine::SeededRandom random(static_cast<std::uint32_t>(*seed));
    const double d1 = random.NextDouble();
    const double d2 = random.NextDouble();
    const double angle = d1 * 2 * std::numbers::pi;
    // The square root spreads hits evenly over the disc instead of bunching them at the centre; a
    // draw of 0.25 lands at half the radius. The angle must be drawn first for a seed to repeat
    // its result.
    const double distance = std::sqrt(d2) * radius;
    return target + engine::Vector3(static_cast<float>(distance * std::cos(angle)), 0,
                                    static_cast<float>(distance * std::sin(angle)));
}

bool AIPlayer::TryThrowGrenade() {
    auto* p = currentPersonage_.get();
    if (!p) return false;
    Say("Try trow grenade: {}", NameOf(p));
    auto* abilities = p->Abilities();
    auto* special = abilities ? abilities->GetAbilityByIndex(kSpecialSlot) : nullptr;
    // A ready throwable special is chosen by the same skill roll as a kill; otherwise the mode
    // stays as it was.
    if (special && special->Type() == AbilityType::ThrowShell && special->CurrentCooldown <= 0 &&
        AIRandom::Range(Skill(), 1.5f) > 1.2f) {
        Say("Set special grenade");
        p->Modes()->SetMode(PersonageActionModeType::ThrowAbility, kSpecialSlot);
    }
    auto* target = GetTargetForGrenade();
    if (!target) {
        // Nobody is left to aim at (killed during this very turn).
        EndTurnWithoutAction("no living target");
        return false;
    }
    float accuracy = settings_.Accuracy + AIRandom::Range(-0.3f, 0.3f);
    if (currentWeakAccuracyTime_ < 0) accuracy *= WEAK_ACCURACY_MULTIPLIER;
    // Clamping last lets a surplus soften the late penalty: 1.0 + 0.2 becomes 0.72 after the
    // multiplier, not 0.6.
    accuracy = std::clamp(accuracy, 0.0f, 1.0f);
    // The aim is fixed before the pause, so a target that moves meanwhile is not followed.
    const engine::Vector3 aim = ApplyAccuracy(target->transform()->position(), accuracy, ThrowMaxOffset);
    lastGrenadeTarget_ = target;
    lastAimPoint_ = aim;
    HookInterruptions();
    if (auto* thrower = p->ThrowManager()) thrower->OnStartAiming();
    Say("Prepare throw");
    engine::Ref<AIPlayer> self(this);
    delayedShootToPosition_.Cancel();
    delayedShootToPosition_ = DelayCallManager::DelayCallData(DelayCallManager::DelayCall(
        [self, aim] {
            if (self) self->Shoot(aim);
        },
        AIRandom::Range(1.0f, GetMaxActionDelay(Skill()))));
    return true;
}

void AIPlayer::Shoot(engine::Vector3 aimPoint) {
    auto* p = currentPersonage_.get();
    auto* ai = currentAIPersonage_.get();
    if (!p || !ai) return;
    Say("Throw grenade:{}", NameOf(p));
    isActionAvailable_ = false;
    // The shot is going out now, so an interruption must no longer bring on a new decision.
    UnhookInterruptions();
    // Read before the throw, while the shell is still the thrower's current one.
    engine::Ref<Shell> shell(p->ThrowManager() ? p->ThrowManager()->CurrentShell() : nullptr);
    if (!ai->ShootToPosition(aimPoint)) {
        // Without the AI's own limit nothing else would end this turn.
        if (!useMaxTimer) EndTurnWithoutAction("the throw failed");
        return;
    }
    engine::Ref<engine::GameObject> thrower(p->gameObject());
    // This call is not stored and so survives the end of the turn; the tap comes 1, 2 or 3 seconds
    // after the throw.
    DelayCallManager::DelayCall(
        [shell, thrower] {
            // A pooled shell may be in someone else's hand by now: only ours in flight is tapped.
            auto* s = shell.get();
            if (s && s->IsThrowed() && s->SourceGO() == thrower.get()) s->CallTapLogic();
        },
        static_cast<float>(AIRandom::Range(1, 4)));
}

void AIPlayer::EndTurnWithoutAction(const char* why) {
    Say("End turn without action: {}", why);
    // Blocks new decisions first, because EndTurn may run OnTurnEnd before it returns.
    isActionAvailable_ = false;
    if (auto* turns = InGameManager::TurnManager()) turns->EndTurn(currentPersonage_.get());
}

void AIPlayer::HookInterruptions() {
    UnhookInterruptions();
    auto* p = currentPersonage_.get();
    auto* thrower = p ? p->ThrowManager() : nullptr;
    if (!thrower) return;
    const auto key = engine::HandlerKey(this);
    thrower->OnInterruptAction.Add(key, [this] { OnThrowInterruption(); });
    thrower->OnEndIterruptAction.Add(key, [this] { OnEndThrowInterruption(); });
    // Keeps the hooked personage itself, so removal finds the right throw manager even when the
    // current personage has changed.
    interruptionsHooked_ = p;
}

void AIPlayer::UnhookInterruptions() {
    if (auto* p = interruptionsHooked_.get())
        if (auto* thrower = p->ThrowManager()) {
            thrower->OnInterruptAction.Remove(engine::HandlerKey(this));
            thrower->OnEndIterruptAction.Remove(engine::HandlerKey(this));
        }
    interruptionsHooked_.reset();
}

void AIPlayer::UnhookSetMode() {
    if (auto* modes = setModeHooked_.get()) modes->OnSetMode.Remove(engine::HandlerKey(this));
    setModeHooked_.reset();
}

// Only the shot is withdrawn; the turn timer keeps running during the interruption.
void AIPlayer::OnThrowInterruption() { delayedShootToPosition_.Cancel(); }

void AIPlayer::OnEndThrowInterruption() {
    // Must come before the decision, since a new throw hooks these events again and a later
    // removal would undo that.
    UnhookInterruptions();
    TryDoAction();
}

void AIPlayer::TestTurnComponent() {
    if (!personages_.empty() && personages_.front().first) OnTurn(personages_.front().first.get());
}

void AIPlayer::UnhookTurns() {
    if (auto* turns = turnsHooked_.get()) {
        turns->OnTurnStart.Remove(engine::HandlerKey(this));
        turns->OnTurnEnd.Remove(engine::HandlerKey(this));
    }
    turnsHooked_.reset();
}

// The event handlers hold a bare this and would dangle if they stayed registered after
// destruction.
void AIPlayer::OnDestroy() {
    UnhookTurns();
    UnhookInterruptions();
    UnhookSetMode();
    delayedDoAction_.Cancel();
    delayedUseAbility_.Cancel();
    delayedShootToPosition_.Cancel();
}

}  // namespace qel
