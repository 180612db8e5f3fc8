/*
 * Places a pooled label at a point, fills in its picture and level text, then runs the rise, the
 * growth and the fades side by side. The end of the picture's fade hands the object to
 * PrefabsManager.
 */
#include "ui/dialogs/TipView.h"

#include "core/pool/PrefabsManager.h"
#include "core/sprites/SpriteManager.h"
#include "engine/render/Renderers.h"
#include "engine/tween/Tween.h"

namespace qel {

void TipView::StartAnimation(engine::Vector3 position, int level, const std::string& pictureFamily) {
    auto* t = transform();
    t->setLocalScale({0, 0, 0});
    t->setPosition(position);
    auto* picture = sprite.get();
    if (picture) {
        // The picture's number is one below the level: level 3 looks up the family name followed
        // by 2. A picture that isn't found leaves the sprite name empty.
        auto found = SpriteManager::GetSprite(pictureFamily + std::to_string(level - 1));
        picture->sprite = found ? found->name : std::string();
    }
    auto* label = countText.get();
    if (label) label->text = "Need " + std::to_string(level) + " lvl";

    engine::DOMove(t, position + upOffset, 0.3f);
    engine::DOScale(t, 1.0f, 0.3f);

    constexpr float kFade = 2.0f, kFadeDelay = 0.2f;
    if (label) {
        // The previous run left the alpha at 0, so a reused view needs it restored before fading
        // again.
        label->textColor.a = 1;
        engine::Tweens::To(
            label, [label] { return label->textColor.a; }, [label](float a) { label->textColor.a = a; }, 0.0f, kFade)
            .SetEase(engine::Ease::OutCubic)
            .SetDelay(kFadeDelay);
    }
    if (picture) {
        picture->tint = engine::Color::White();
        engine::Ref<engine::GameObject> go(gameObject());
        engine::Tweens::To(
            picture, [picture] { return picture->tint.a; }, [picture](float a) { picture->tint.a = a; }, 0.0f, kFade)
            .SetEase(engine::Ease::OutCubic)
            .SetDelay(kFadeDelay)
            .OnComplete([go] {
                // The fade ends 0.2 + 2 = 2.2 s after the start, when the object may already be
                // gone, hence the Ref.
                if (auto* obj = go.get()) PrefabsManager::Destroy(obj, 0);
            });
    }
}

}  // namespace qel
