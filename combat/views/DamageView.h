#pragma once
// The floating number of a change of hit points: coloured by kind, it grows, rises and
// fades, then releases itself to its pool. Spawned from the template "2421687890304".
#include "core/data/CombatRecords.h"
#include "core/pool/ViewPoolObject.h"
#include "engine/Color.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class TextMesh;
}

namespace qel {

class DamageView : public ViewPoolObject {
public:
    static constexpr const char* kTemplateId = "2421687890304";
    static constexpr int kFontSize = 8;
    static constexpr int kCritFontSize = 11;

    engine::Ref<engine::TextMesh> countText;
    engine::Color healColor = engine::Color::White();
    engine::Color physicDamageColor = engine::Color::White();
    engine::Color magicDamageColor = engine::Color::White();
    engine::Color critDamageColor = engine::Color::White();
    engine::Vector3 upOffset{0, 3, 0};
    float scaleUpDuration = 0.1f;
    float moveUpDuration = 1.0f;
    float fadeDuration = 0.6f;
    engine::Vector3 endScale{1.3f, 1.3f, 1.3f};
    engine::Vector3 moveUpOffset{0, 3, 0};

    using ViewPoolObject::StartAnimation;  // the plain start stays callable beside this one
    void StartAnimation(int count, engine::Vector3 position, bool isCrit, DamageType damageType);
    // The colour a change shows in (alpha 1).
    engine::Color ColorFor(int count, bool isCrit, DamageType damageType) const;

    void Awake() override;

private:
    static engine::Routine Ordering(DamageView* self);

    // The only tweens on the number, held so a reuse kills them without a search.
    engine::Tween fadeIn_;
    engine::Sequence sequence_;
};

}  // namespace qel
