/*
 * Arms a shell on its first contact and lets a coroutine poll for a target until it fires.
 * OnHitSomething lists the mine in global state, fixes it to what it hit and starts TargetCheck,
 * which calls CheckTarget and, through it, Fire. The flag isExploitCheck_ spans the time from the
 * hit to the first look. It settles who reports completion for that span: CheckTarget when the
 * look finds nothing, Fire when the mine goes off at once, OnShellDestroyed when the mine is gone
 * before it.
 */
#include "battle/shells/StickyShell.h"

#include "battle/explosions/Explosion.h"
#include "battle/explosions/MayExplode.h"
#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/personages/InGamePersonagesManager.h"
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchManager.h"
#include "battle/trenches/TrenchNavMove.h"
#include "battle/trenches/TrenchPoint.h"
#include "core/delay/DelayCallManager.h"
#include "core/levels/LevelsManager.h"
#include "core/pool/PrefabsManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DecalProjector.h"

#include <algorithm>
#include <limits>

namespace qel {
namespace {

struct ActiveMines {
    std::vector<engine::Ref<StickyShell>> mines;
};

ActiveMines& Active() { return engine::Global<ActiveMines>(); }

}  // namespace

// The result is a snapshot: entries whose mine no longer exists are skipped here but stay listed
// until some mine's LeaveActive prunes them.
std::vector<StickyShell*> StickyShell::ActiveStickyShells() {
    std::vector<StickyShell*> out;
    for (auto& m : Active().mines)
        if (m) out.push_back(m.get());
    return out;
}

// Drops stale references in the same pass as this mine, so a second call finds nothing to do.
void StickyShell::LeaveActive() {
    auto& mines = Active().mines;
    mines.erase(std::remove_if(mines.begin(), mines.end(), [this](const engine::Ref<StickyShell>& m) { return !m || m.get() == this; }),
                mines.end());
}

void StickyShell::OnHitSomething(const ShellContact& contact) {
    // Later contacts end here, so a mine gets one coroutine, one blink and one hide timer.
    if (IsActivated()) return;
    SetIsActivated(true);
    auto& mines = Active().mines;
    if (std::none_of(mines.begin(), mines.end(), [this](const engine::Ref<StickyShell>& m) { return m.get() == this; }))
        mines.emplace_back(this);
    if (LevelsManager::CurrentLevel() <= LAST_LEVEL_DRAWING_AI) FindClosestTrenchPoint();
    // A kinematic body is not moved by forces, so the mine stays where it stuck.
    if (auto* body = RB()) body->setIsKinematic(true);
    Shell::OnHitSomething(contact);
    SetUpAxis(contact.normal);
    // Must be on before the coroutine starts, since the first CheckTarget reads it.
    isExploitCheck_ = true;
    if (auto* other = contact.other.get()) transform()->SetParent(other->transform(), true);
    StartCoroutine(TargetCheck());
    if (auto* mark = projector.get()) {
        mark->setFadeFactor(0.15f);
        // The mark's fade swings between 0.15 and 0.5, half a second each way, endlessly until
        // Fire kills the tween. The lambdas test their Ref because the projector can go before the
        // tween does.
        if (TeamId == 0) {
            engine::Ref<engine::DecalProjector> ref(mark);
            blinkTween_ = engine::Tweens::To(
                              mark, [ref] { return ref ? ref->FadeFactor() : 0.0f; },
                              [ref](float f) {
                                  if (ref) ref->setFadeFactor(f);
                              },
                              0.5f, 0.5f)
                              .SetEase(engine::Ease::InOutSine)
                              .SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
    if (TeamId != 0) {
        engine::Ref<StickyShell> self(this);
        // The id is kept so that a mine fired or destroyed within the delay can cancel the call.
        delayedInvisibility_ = DelayCallManager::DelayCall(
            [self] {
                if (self) self->HideView();
            },
            ENEMY_HIDE_DELAY);
    }
}

void StickyShell::FindClosestTrenchPoint() {
    auto* trenches = InGameManager::TrenchManager();
    auto* trench = trenches ? trenches->GetTeamTrench(TeamId == 0 ? 1 : 0) : nullptr;
    auto* nav = trench ? trench->TrenchNavigation() : nullptr;
    auto* point = nav ? nav->NearestPointTo(transform()->position()) : nullptr;
    // The limit itself is excluded: a point 4.9 away is kept, one at 5.0 leaves the reference
    // unset.
    if (point && glm::distance(point->transform()->position(), transform()->position()) < CLOSEST_POINT_DISTANCE)
        closesTrenchPoint_ = point;
}

engine::Routine StickyShell::TargetCheck() {
    for (;;) {
        // Waiting comes first, so the earliest look is 0.2 s after the hit.
        co_await engine::WaitForSeconds(CHECK_PERIOD);
        if (CheckTarget()) co_return;
    }
}

InGamePersonage* StickyShell::NearestLivingPersonage() const {
    InGamePersonage* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    const auto all = InGamePersonagesManager::GetPersonages(-1).value_or(std::vector<InGamePersonage*>{});
    for (auto* p : all) {
        if (!p || p->IsDead()) continue;
        const float d = glm::distance(p->transform()->position(), transform()->position());
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

// Tries the nearest personage alone: if that one is behind cover, a farther one in the open does
// not set the mine off.
bool StickyShell::CheckTarget() {
    // With nobody alive (the battle is over) there is nobody to fire at.
    auto* target = NearestLivingPersonage();
    auto* body = target ? target->GetComponent<MayExplode>() : nullptr;
    auto* blast = explosion.get();
    if (body && blast) {
        auto* t = target->transform();
        const float d = MayExplode::DistanceToVerticalCapsuleSurface(transform()->position(), t->position(), t->up(),
                                                                     body->Height(), body->Width());
        auto* col = body->Collider();
        // The distance runs to the surface of the body's capsule, not to its centre. With a blast
        // radius of 4 the mine fires at 2.8 or closer. The line-of-sight test comes last, after
        // the cheaper ones have passed.
        if (d <= blast->Radius() * FIRE_SHARE_OF_RADIUS && col && col->enabled() &&
            blast->IsClear3Dots(*col, raycastLayerMask)) {
            Fire();
            return true;
        }
    }
    if (isExploitCheck_) {
        // The first look found nothing, so the throw completes here while the coroutine goes on
        // looking.
        isExploitCheck_ = false;
        OnComplete();
    }
    return false;
}

void StickyShell::Fire() {
    CancelInvisibility();
    ExplodeAndReport(explosion.get());
    HideView();
    PrefabsManager::Destroy(gameObject(), DESTROY_TIME);
    blinkTween_.Kill();
    if (auto* mark = projector.get()) mark->setEnabled(false);
    // Still set only when the first look itself fires. Clearing it keeps OnShellDestroyed from
    // treating the mine as destroyed unchecked.
    if (isExploitCheck_) {
        isExploitCheck_ = false;
        isExploded_ = true;
        OnComplete();
        LeaveActive();
    }
}

void StickyShell::CancelInvisibility() {
    // Zero stands for no pending call, which makes repeated calls harmless.
    if (delayedInvisibility_ != 0) DelayCallManager::Cancel(delayedInvisibility_);
    delayedInvisibility_ = 0;
}

void StickyShell::OnShellDestroyed() {
    CancelInvisibility();
    if (isExploitCheck_) {
        engine::Log::Error("Mine destroy before check");
        isExploitCheck_ = false;
        OnComplete();
    }
    LeaveActive();
    OnComplete();
}

}  // namespace qel
