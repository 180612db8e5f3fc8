#pragma once
// The battle window's row of the current location's levels: "Area 2/3", one icon per level
// (done, current, to come) and a slider that runs to the current one.
#include "engine/Object.h"
#include "engine/ui/UI.h"

#include <string>
#include <vector>

namespace qel {

class BattleWindowLocationLevels : public engine::Component {
public:
    static constexpr const char* kLevelFormat = "Area {0}/{1}";
    static constexpr float kSliderDuration = 0.1f;

    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Slider> levelSlider;
    // One per level of a location, in order.
    std::vector<engine::Ref<engine::Image>> levelIcons;
    engine::Ref<engine::GameObject> levelsGrid;
    std::string defaultLevelIconSprite;
    std::string currentLevelIconSprite;
    std::string finishedLevelIconSprite;
    // The icons' row.
    engine::Ref<engine::RectTransform> rectTransform;
    int currLvl = 0;  // 1-based, within the location
    int lastLvl = 0;  // levels in the location

    void UpdateItem(int locationId, int levelIndex);
    // Lays the row's first lastLvl icons out from its left end to its right end, then aims
    // the slider again at the laid-out icons.
    void UpdateContentSize();

private:
    void MoveSlider();
    // The icons that take part: at most lastLvl, at most the views there are.
    std::size_t ShownIcons() const;
};

}  // namespace qel
