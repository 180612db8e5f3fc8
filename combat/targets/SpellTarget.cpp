/*
 * Tracks units by hooking the death event of each one that has a health. A death takes the unit
 * out of the list or empties the main pair, so readers need only test whether a pair still has its
 * health. Each subscription is also recorded in hooked_, and the event handler and its record must
 * be dropped together. ClearSubscriptions releases the list alone, and the destructor then
 * releases whatever is left.
 */
#include "combat/targets/SpellTarget.h"

#include "combat/health/Health.h"

#include <algorithm>

namespace qel {

SpellTarget::SpellTarget(TargetPair mainTarget) : mainTarget_(std::move(mainTarget)) {
    if (auto* h = mainTarget_.health.get()) Subscribe(h);
}

SpellTarget::SpellTarget(std::vector<TargetPair> targets) : targets_(std::move(targets)) {
    for (const auto& pair : *targets_)
        if (auto* h = pair.health.get()) Subscribe(h);
}

SpellTarget::~SpellTarget() {
    ClearSubscriptions();
    // The main pair's hook too: nothing may call a target that is gone.
    while (!hooked_.empty()) {
        // A health destroyed in the meantime reads as null, and only its record is dropped.
        if (auto* h = hooked_.back().get()) h->OnDeath.Remove(engine::HandlerKey(this));
        hooked_.pop_back();
    }
}

void SpellTarget::Subscribe(Health* health) {
    // A raise already under way may still reach a target released during it.
    std::weak_ptr<int> alive = alive_;
    // The token is captured weakly: a strong copy would keep it alive, and the test would pass
    // even after the target is gone.
    health->OnDeath.Add(engine::HandlerKey(this), [this, alive](Health* dead) {
        if (!alive.expired()) OnTargetDeath(dead);
    });
    hooked_.emplace_back(health);
}

void SpellTarget::Unsubscribe(Health* health) {
    health->OnDeath.Remove(engine::HandlerKey(this));
    for (auto it = hooked_.rbegin(); it != hooked_.rend(); ++it) {
        if (it->get() == health) {
            // A reverse iterator's base() points one element further on, so it is stepped once
            // before the conversion to erase the record just found.
            hooked_.erase(std::next(it).base());
            return;
        }
    }
}

bool SpellTarget::IsAvailableTarget() const {
    if (targets_ && std::any_of(targets_->begin(), targets_->end(), [](const TargetPair& p) { return p.HasHealth(); }))
        return true;
    return mainTarget_.HasHealth();
}

TargetPair SpellTarget::GetFirstTarget() const {
    // The main pair wins; after it comes the first unit in list order that still has its health,
    // and the empty pair if there is none.
    if (mainTarget_.HasHealth()) return mainTarget_;
    if (targets_)
        for (const auto& pair : *targets_)
            if (pair.HasHealth()) return pair;
    return {};
}

void SpellTarget::OnTargetDeath(Health* health) {
    if (targets_) {
        auto it = std::find_if(targets_->begin(), targets_->end(),
                               [&](const TargetPair& p) { return p.health.get() == health; });
        if (it != targets_->end()) {
            Unsubscribe(health);
            targets_->erase(it);
        }
    }
    if (auto* main = mainTarget_.health.get(); main && main == health) {
        Unsubscribe(main);
        mainTarget_ = {};
    }
}

void SpellTarget::ClearSubscriptions() {
    if (!targets_) return;
    // The hooks must go while the list still names the healths; resetting it first would leave
    // nothing to walk.
    for (const auto& pair : *targets_)
        if (auto* h = pair.health.get()) Unsubscribe(h);
    targets_.reset();
}

}  // namespace qel
