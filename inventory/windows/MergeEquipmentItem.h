#pragma once
// One tile of the merge list. A chosen tile keeps its place (IsActive) with its object
// switched off; a locked one shows its two lock images, which sit over its button and so
// catch its taps.
#include "engine/Object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace qel {

class EquipmentBelongsView;
class EquipmentItem;

class MergeEquipmentItem : public engine::Component {
public:
    static constexpr const char* kTemplateId = "MergeEquipmentItem";

    engine::Ref<EquipmentItem> equipmentItem;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> lockImage;
    engine::Ref<engine::Image> lockBackImage;
    engine::Ref<EquipmentBelongsView> belongView;
    int UniqueId = 0;
    bool IsActive = false;

    void Init();
    void UpdateItem(int uniqueId);
    void ActiveItem(bool active);
    void ResetItem();
    void LockImage();
    void UnlockImage();
    bool IsLocked() const;
    void OnMergeEquipmentButtonClick();
    bool CanAddToMerge() const { return IsActive && UniqueId != 0; }
    void GlowAnim() {}

    void OnDestroy() override;
};

}  // namespace qel
