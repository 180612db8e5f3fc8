#pragma once
// A pooled floating label: an upgrade picture with "Need N lvl" that rises and fades.
#include "core/pool/ViewPoolObject.h"

#include <string>

namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace qel {

class TipView : public ViewPoolObject {
public:
    engine::Ref<engine::TextMesh> countText;
    engine::Ref<engine::TextMesh> lvlText;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Vector3 upOffset{0, 3, 0};

    using ViewPoolObject::StartAnimation;  // the plain start stays callable beside the one below
    // `pictureFamily` names the picture: family followed by level - 1.
    void StartAnimation(engine::Vector3 position, int level, const std::string& pictureFamily);
};

}  // namespace qel
