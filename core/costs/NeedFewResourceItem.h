#pragma once
// A world-space counter of one resource: "held/needed" next to the resource's icon.
#include "core/sprites/SpriteManager.h"
#include "engine/Object.h"
#include "engine/render/Renderers.h"

#include <optional>

namespace qel {

class NeedFewResourceItem : public engine::Component {
public:
    // Set by the template builder.
    engine::Ref<engine::TextMesh> count;
    engine::Ref<engine::SpriteRenderer> icon;

    static constexpr float IconSize = 1.5f;

    // Current count first, both in the thousands format; no sprite clears the icon.
    void UpdateValues(int needCount, int currentCount, const std::optional<Sprite>& iconSprite);
};

}  // namespace qel
