/*
 * Adds the personage's jointed parts, animator and navigation agent to the base flight, and keeps
 * one shared list of the ragdolls in flight. Explode switches the animator and agent off and
 * enters the body in the list before the base class starts the flight; OnEndExplode undoes this in
 * a fixed order. The body also leaves the list when it is disabled or destroyed, so an interrupted
 * flight does not stay listed.
 */
#include "battle/explosions/MayExplodeRagdoll.h"

#include "battle/explosions/Explosion.h"
#include "combat/animation/AnimatorHolder.h"
#include "core/sound/SoundManager.h"
#include "engine/Random.h"
#include "engine/Statics.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"

#include <algorithm>

namespace qel {
namespace {

struct ExplodedState {
    std::vector<engine::Ref<MayExplodeRagdoll>> list;  // insertion order
};
ExplodedState& S() { return engine::Global<ExplodedState>(); }

void PlayRandom(const std::vector<std::string>& sounds) {
    if (sounds.empty()) return;
    const auto& name = sounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sounds.size())))];
    float pitch = engine::Random::Range(0.9f, 1.1f);
    if (auto src = SoundManager::PlaySound(name)) src->audio().setPitch(pitch);
}

}  // namespace

std::vector<MayExplodeRagdoll*> MayExplodeRagdoll::ExplodedNow() {
    auto& list = S().list;
    // Emptied handles are dropped first, so the result holds no null pointers. It is a copy, which
    // lets a caller end flights while walking through it.
    std::erase_if(list, [](const engine::Ref<MayExplodeRagdoll>& r) { return !r; });
    std::vector<MayExplodeRagdoll*> out;
    out.reserve(list.size());
    for (auto& r : list) out.push_back(r.get());
    return out;
}

bool MayExplodeRagdoll::AnyExplodedNow() { return !ExplodedNow().empty(); }

void MayExplodeRagdoll::Awake() {
    MayExplode::Awake();
    for (auto* j : gameObject()->GetComponentsInChildren<engine::Joint>(true)) {
        Part p;
        p.collider = j->GetComponent<engine::Collider>();
        p.rigidbody = j->GetComponent<engine::Rigidbody>();
        p.localPosition = j->transform()->localPosition();
        p.localRotation = j->transform()->localRotation();
        parts.push_back(p);
    }
    // The parts start stiff, after their rest poses have been recorded above.
    SetPartsLoose(false);
}

void MayExplodeRagdoll::SetPartsLoose(bool loose) {
    for (auto& p : parts) {
        if (p.collider) p.collider->setEnabled(loose);
        if (p.rigidbody) p.rigidbody->setIsKinematic(!loose);
    }
}

void MayExplodeRagdoll::RestorePartsPose() {
    for (auto& p : parts) {
        if (!p.rigidbody) continue;
        engine::Transform* t = p.rigidbody->transform();
        t->setLocalPosition(p.localPosition);
        t->setLocalRotation(p.localRotation);
    }
}

float MayExplodeRagdoll::Explode(Explosion& explosion) {
    if (agent) agent->setEnabled(false);
    if (animatorHolder) animatorHolder->DisableAnimator();
    auto& list = S().list;
    // A body hit again in mid-flight keeps its single entry and its place in the order.
    if (std::none_of(list.begin(), list.end(), [&](auto& r) { return r.get() == this; })) list.emplace_back(this);
    // A Shake leaves the parts stiff, though the body is listed and its flight state runs all the
    // same.
    if (explosion.ExplosionType() == ExplosionType::BlowUp) SetPartsLoose(true);
    return MayExplode::Explode(explosion);
}

void MayExplodeRagdoll::Update() {
    MayExplode::Update();
    // Velocity is the value CapSpeed read before limiting it, so it can exceed the cap. The flag
    // keeps the sound to once per flight.
    if (IsExplodeNow && !isFlyAwayNow && Velocity.y > 6 && TimeAfterExplode > 0.2f) {
        isFlyAwayNow = true;
        PlayRandom(flyAwaySounds);
    }
}

void MayExplodeRagdoll::OnEndExplode() {
    // The base class goes first and makes the main body kinematic, then the parts are stiffened,
    // so physics no longer moves what is being put back. The root returns to its start pose before
    // the agent is switched on, so the agent resumes from there and not from the landing spot.
    // StopExplode raises the end events after all this, when the body has already left the list.
    MayExplode::OnEndExplode();
    SetPartsLoose(false);
    transform()->setPosition(StartPosition);
    transform()->setRotation(StartRotation);
    RestorePartsPose();
    if (poofParticle) poofParticle->Play();
    if (agent) agent->setEnabled(true);
    if (animatorHolder) {
        animatorHolder->EnableAnimator();
        if (auto* animator = animatorHolder->Animator()) animator->SetBool("Idle", true);
    }
    Leave();
    isFlyAwayNow = false;
}

// A ragdoll returned to its pool mid-flight must not hold the next battle's turns.
void MayExplodeRagdoll::OnDisable() {
    MayExplode::OnDisable();
    Leave();
}

void MayExplodeRagdoll::OnDestroy() { Leave(); }

void MayExplodeRagdoll::Leave() {
    // Removing a body that is not listed changes nothing, so the end of a flight, disabling and
    // destruction can each call this in turn.
    std::erase_if(S().list, [&](const engine::Ref<MayExplodeRagdoll>& r) { return !r || r.get() == this; });
}

}  // namespace qel
