#pragma once
// Stand-in until the trigger zones land: the target search alone (overlap, cone, minimum
// distance, distance order), as the caster and the zones call it.
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/targets/SpellTarget.h"
#include "engine/Object.h"
#include "engine/physics/Physics.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qel {

enum class TriggerZoneType : int { Circle = 0, Cone = 1, Line = 2 };

class TriggerHolder : public engine::Component {
public:
    float radius = 6;

    std::vector<TargetPair> GetTriggersHealths(bool orderByDistance, float customRadius, TriggerZoneType zoneType,
                                               engine::Vector3 forward, float angle, Health* ignoredHealth,
                                               bool /*orderByHealthPercent*/, bool /*orderByInBattleCondition*/,
                                               bool /*checkWalls*/, float startFromRadius) {
        const float r = customRadius == 0 ? radius : customRadius;
        const engine::Vector3 at = transform()->position();
        std::vector<TargetPair> out;
        for (auto* c : engine::Physics::OverlapSphere(at, r)) {
            if (!c) continue;
            engine::Vector3 to = c->transform()->position() - at;
            if (zoneType == TriggerZoneType::Cone && glm::length(to) > 0 && glm::length(forward) > 0) {
                float cosA = std::clamp(glm::dot(glm::normalize(forward), glm::normalize(to)), -1.f, 1.f);
                if (!(glm::degrees(std::acos(cosA)) < angle / 2)) continue;
            }
            auto* receiver = c->gameObject()->GetComponent<EffectReceiver>();
            Health* h = receiver ? receiver->HolderHealth() : nullptr;
            if (!h || h->IsDeath() || h == ignoredHealth) continue;
            if (startFromRadius > 0 && glm::length(to) < startFromRadius) continue;
            out.push_back({engine::Ref<UnitCollider>(c), engine::Ref<Health>(h)});
        }
        if (orderByDistance)
            std::stable_sort(out.begin(), out.end(), [&](const TargetPair& a, const TargetPair& b) {
                return glm::length(a.collider->transform()->position() - at) <
                       glm::length(b.collider->transform()->position() - at);
            });
        return out;
    }
};

}  // namespace qel
