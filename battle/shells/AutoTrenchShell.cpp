/*
 * Turns the first hit into a hop and then a ring of sub-shells. OnHitSomething starts the
 * JumpAndFire coroutine, which asks JumpTarget for a point, moves the shell there by tween with
 * physics off, and calls SpawnFire. After a successful SpawnFire nothing here completes the shell:
 * the base class does so as the sub-shells report back. The other ways out call OnComplete
 * directly.
 */
#include "battle/shells/AutoTrenchShell.h"

#include "battle/flow/InGameManager.h"
#include "battle/trenches/OnTrenchObjectType.h"
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchManager.h"
#include "battle/trenches/TrenchPoint.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <exception>
#include <limits>
#include <stdexcept>

namespace qel {

void AutoTrenchShell::OnHitSomething(const ShellContact& contact) {
    if (IsActivated()) return;
    SetIsActivated(true);
    Shell::OnHitSomething(contact);
    StartCoroutine(JumpAndFire());
}

TrenchPoint* AutoTrenchShell::JumpTarget() const {
    auto* trenches = InGameManager::TrenchManager();
    const auto list = trenches ? trenches->Trenches() : std::vector<Trench*>{};
    // Team 0 aims at trench 1; every other value, the unset -1 included, aims at trench 0.
    const std::size_t opposing = TeamId == 0 ? 1 : 0;
    Trench* trench = opposing < list.size() ? list[opposing] : nullptr;
    if (!trench) return nullptr;
    TrenchPoint* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (auto* p : trench->GetPoints()) {
        if (!p || p->ContainsType(OnTrenchObjectType::Personage)) continue;
        const float d = glm::distance(p->transform()->position(), transform()->position());
        if (d < bestDistance) {  // the earlier point wins a tie
            bestDistance = d;
            best = p;
        }
    }
    // The limit is inclusive and measured in three dimensions, so a height difference uses up
    // reach too.
    return best && bestDistance <= MAX_JUMP_DISTANCE ? best : nullptr;
}

engine::Routine AutoTrenchShell::JumpAndFire() {
    if (auto* point = JumpTarget()) {
        // Physics, the collider and running tweens must all let go before the start position is
        // read, or they would compete with the hop for the transform.
        if (auto* body = RB()) body->setIsKinematic(true);
        TurnColliderOff();
        smoothRotationTween.Complete();
        smoothRotationTween.Kill();
        engine::Tweens::Complete(transform());
        engine::Tweens::Kill(transform());
        const engine::Vector3 from = transform()->position();
        const engine::Vector3 to = point->transform()->position() + engine::Vector3(0, LANDING_HEIGHT, 0);
        engine::Ref<engine::Transform> t(transform());
        // One hop: straight across, with an arc of JUMP_HEIGHT over the line.
        engine::Tweens::To(
            this, [] { return 0.0f; },
            [t, from, to](float k) {
                // The arc term is 0 at both ends and peaks at k = 0.5, where 4 * 1.2 * 0.25 gives
                // 1.2. OutQuad bends k, so half the time already means k = 0.75.
                if (t) t->setPosition(from + (to - from) * k + engine::Vector3(0, 4 * JUMP_HEIGHT * k * (1 - k), 0));
            },
            1.0f, JUMP_TIME)
            .SetEase(engine::Ease::OutQuad);
        engine::DORotate(transform(), {0, 0, 0}, JUMP_TIME).SetLink(this);
        co_await engine::WaitForSeconds(JUMP_TIME);
        canExplode_ = true;
    }
    // Still false when JumpTarget found no point, since only a finished hop sets it.
    if (!canExplode_) {
        OnComplete();
        co_return;
    }
    try {
        SpawnFire();
    } catch (const std::exception& e) {
        // Sub-shells launched before the failure fly on; their later completion reports find this
        // shell already completed and change nothing.
        engine::Log::Exception(e);
        OnComplete();
    }
    HideView();
}

void AutoTrenchShell::SpawnFire() {
    std::vector<Shell*> spawned;
    for (const auto& direction : directions) {
        Shell* sub = SpawnSubShell(subShellPrefab, transform()->position());
        if (!sub) throw std::runtime_error("[AutoTrenchShell] => no sub-shell from template " + subShellPrefab.UniqueId);
        // Set after the launch, which takes the body out of its kinematic state; before that a
        // velocity would not drive it.
        if (auto* body = sub->RB()) {
            body->setUseGravity(false);
            body->setVelocity(direction * SUB_SHELL_SPEED);
        }
        sub->transform()->LookAt(sub->transform()->position() + direction);
        // Born in one place, they must not strike each other.
        for (auto* other : spawned)
            if (sub->Collider() && other->Collider()) engine::Physics::IgnoreCollision(sub->Collider(), other->Collider());
        // Added after the loop above, so no shell is paired with itself; four directions give 0 +
        // 1 + 2 + 3 = 6 ignored pairs.
        spawned.push_back(sub);
    }
}

}  // namespace qel
