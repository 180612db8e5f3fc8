#pragma once
// One stat row of the item, weapon and unit windows: icon, name and amount, or, for a stat
// a higher rarity unlocks, the rarity's name in place of the amount.
#include "core/data/CombatRecords.h"
#include "core/data/ComponentRecords.h"
#include "core/sprites/SpriteManager.h"
#include "engine/Event.h"
#include "engine/Object.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace qel {

class CharacteristicItem : public engine::Component {
public:
    static constexpr const char* kTemplateId = "CharacteristicItem";

    int CurrId = 0;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::CanvasGroup> showable;
    engine::Ref<engine::GameObject> rarityShowable;
    engine::Ref<engine::Text> rarityText;
    engine::Ref<engine::Button> button;

    void UpdateItem(int id, const std::string& title, float count, const std::optional<Sprite>& sprite, bool percent,
                    bool countFormatPlus);
    void UpdateRarityOpenItem(RarityType rarity);
    void UpdateItem(float count, const std::optional<Sprite>& sprite);
    void UpdateItem(float count);
    void UpdateItem(const CharacteristicBoostValue& boostValue);
    void PlayBumpAnim();

    void Init(std::function<void(int)> onButtonClick);
    void Init(std::function<void(CharacteristicItem*, const std::string&)> onButtonClick, const std::string& text);
    void Init(std::function<void(CharacteristicItem*)> onButtonClick);

    // "+" when plus, the amount with up to two decimals, "%" when percent.
    static std::string CountText(float count, bool percent, bool plus);

    void OnDestroy() override;

private:
    void Bind(std::function<void()> action);
};

}  // namespace qel
