#pragma once
// What a cast aims at: a list of units (the effects' target choice) or one main unit
// (abilities, ranged units). It follows its units' deaths, so a pending cast only sees
// units that are alive; a unit that is gone (destroyed) counts as absent too. Shared by its
// holders; no death hook outlives it.
#include "combat/health/ColliderAccess.h"
#include "engine/Object.h"

#include <memory>
#include <optional>
#include <vector>

namespace qel {

class Health;

// The collider a unit was found through, and its health. No health: the empty pair.
struct TargetPair {
    engine::Ref<UnitCollider> collider;
    engine::Ref<Health> health;
    bool HasHealth() const { return static_cast<bool>(health); }
};

class SpellTarget {
public:
    explicit SpellTarget(TargetPair mainTarget);
    explicit SpellTarget(std::vector<TargetPair> targets);
    ~SpellTarget();
    SpellTarget(const SpellTarget&) = delete;
    SpellTarget& operator=(const SpellTarget&) = delete;

    // None for a main-pair target.
    const std::optional<std::vector<TargetPair>>& Targets() const { return targets_; }
    const TargetPair& MainTarget() const { return mainTarget_; }
    bool IsAvailableTarget() const;
    TargetPair GetFirstTarget() const;
    // Drops the list and its hooks; a main pair keeps its hook until its unit dies.
    void ClearSubscriptions();

private:
    void Subscribe(Health* health);
    void Unsubscribe(Health* health);
    void OnTargetDeath(Health* health);

    std::optional<std::vector<TargetPair>> targets_;
    TargetPair mainTarget_;
    // Every hook still held, so the destructor can drop each.
    std::vector<engine::Ref<Health>> hooked_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace qel
