#pragma once
// The badge of one rarity a weapon reaches: its unlock icon once reached, a lock in the
// rarity's border colour until then. Rows show icons only; the info window adds the lock
// frame and the unlock's description.
#include "core/data/ComponentRecords.h"
#include "core/data/DataTypes.h"
#include "engine/Color.h"
#include "engine/Object.h"

#include <map>
#include <optional>
#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace qel {

class RarityUnlockItem : public engine::Component {
public:
    static constexpr float kRowUnlockedIcon = 40;
    static constexpr float kRowLockedIcon = 50;
    static constexpr float kInfoUnlockedBlock = 30;
    static constexpr float kInfoLockedBlock = 60;

    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> blockImage;
    engine::Ref<engine::Image> backRarityImage;
    std::string lockSprite = "Lock";
    std::string unlockSprite = "Unlock";

    // The rarities' border colours; white for a rarity outside the table.
    static engine::Color BorderColor(RarityType rarity);
    static const std::map<RarityType, engine::Color32>& BorderColors();

    // A weapon row's badge; an empty sprite leaves an unlocked badge as it was. The colour
    // is not used: the badge takes its rarity's border colour.
    void UpdateItem(RarityType rarity, const std::string& sprite, const Color& color, bool unlocked);
    // The weapon info window's badge, with the unlock's description (none: empty).
    void UpdateItem(RarityType rarity, const std::string& sprite, const std::optional<std::string>& description,
                    bool unlocked);
    void PlayPunch();
};

}  // namespace qel
