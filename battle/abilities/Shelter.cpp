/*
 * Runs a shelter from its placing on a trench point to its death. Initialization puts it on the
 * point, takes its team from the trench and hooks the turn start and the health's death. Turn
 * starts then open it for its own team and close it for others, while death frees the point,
 * leaves the pieces behind and destroys the object.
 */
#include "battle/abilities/Shelter.h"

#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/trenches/OnTrenchObject.h"
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchPoint.h"
#include "battle/turns/TurnManager.h"
#include "combat/health/Health.h"
#include "combat/stats/CharacteristicsPowerMultiplier.h"
#include "combat/views/HealthBarColor.h"
#include "core/pool/PrefabsManager.h"
#include "core/sound/SoundManager.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/render/Renderers.h"

namespace qel {

void Shelter::Start() {
    // Covers a shelter whose point was set beforehand; one already initialized by Build is left as
    // it is.
    if (currentTrenchPoint && !isInitialized_) Initialization(currentTrenchPoint.get(), 0);
}

void Shelter::Initialization(TrenchPoint* point, float power) {
    // Runs once, so the handlers and the point's entry are not added twice. A null point leaves
    // the shelter uninitialized, and a later call can still succeed.
    if (isInitialized_ || !point) return;
    isInitialized_ = true;
    if (auto* multiplier = powerMultiplier.get()) {
        multiplier->Multiplier = power;
        multiplier->ApplyMultiplier();
    }
    if (auto* turns = InGameManager::TurnManager()) {
        turns->OnTurnStart.Add(engine::HandlerKey(this), [this](InGamePersonage* p) { OnTurnStart(p); });
        turnHooked_ = true;
    }
    onTrenchObject_ = GetComponent<OnTrenchObject>();
    isClosed_ = true;
    if (auto* a = animator.get()) a->SetBool("IsClosed", true);
    currentTrenchPoint = point;
    if (auto* onTrench = onTrenchObject_.get()) point->AddObject(onTrench, false, false);
    if (auto* trench = point->Trench()) teamId_ = trench->TeamId;
    health_ = GetComponent<Health>();
    if (auto* health = health_.get()) health->OnDeath.Add(engine::HandlerKey(this), [this](Health*) { OnDeath(); });
    if (auto* particle = onBuildParticle.get()) particle->Play();
    SoundManager::PlaySound("BarricBuild", false, false, 1, false, 1);
}

void Shelter::OnTurnStart(InGamePersonage* personage) {
    auto* health = health_.get();
    if (!personage || (health && health->IsDeath())) return;
    const bool playerTurn = personage->TeamId == 0;
    // The bar of a shelter of another team than 0 shows during team 0's turns. With teamId_ 1, a
    // personage of team 0 shows the bar and closes the shelter; one of team 1 hides the bar and
    // opens it.
    if (teamId_ != 0)
        if (auto* bar = healthBar.get()) {
            if (playerTurn) {
                bar->Show();
            } else {
                bar->Hide(0, false);
            }
        }
    isClosed_ = personage->TeamId != teamId_;
    if (auto* a = animator.get()) a->SetBool("IsClosed", isClosed_);
}

void Shelter::OnDeath() {
    if (auto* onTrench = onTrenchObject_.get()) onTrench->RemoveFromPoint();
    if (auto* parts = partsGO.get()) {
        // The pieces are detached first, keeping their place in the world; as children they would
        // be destroyed along with the shelter.
        parts->transform()->SetParent(nullptr, true);
        parts->SetActive(true);
        engine::Destroy(parts, PiecesLifetime);
    }
    PrefabsManager::Destroy(gameObject());
}

void Shelter::OnDestroy() {
    // Both handlers capture this, so they are removed before the component goes.
    if (turnHooked_)
        if (auto* turns = InGameManager::TurnManager()) turns->OnTurnStart.Remove(engine::HandlerKey(this));
    if (auto* health = health_.get()) health->OnDeath.Remove(engine::HandlerKey(this));
}

}  // namespace qel
