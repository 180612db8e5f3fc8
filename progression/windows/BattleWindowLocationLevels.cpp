/*
 * Shows how far the player is within a location: a text, a row of icons and a slider. UpdateItem
 * stores the level numbers that the other methods read, so it has to run before UpdateContentSize.
 * Both end up in MoveSlider, which derives its target from the icons' current positions, and so
 * the slider must be aimed again once the layout has moved them.
 */
#include "progression/windows/BattleWindowLocationLevels.h"

#include "core/location/LocationLevelManager.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITweens.h"

#include <algorithm>
#include <fmt/format.h>

namespace qel {

// A negative count is raised to 0 before the cast, since as an unsigned size it would wrap to a
// huge number.
std::size_t BattleWindowLocationLevels::ShownIcons() const {
    return std::min(levelIcons.size(), static_cast<std::size_t>(std::max(lastLvl, 0)));
}

void BattleWindowLocationLevels::UpdateItem(int locationId, int levelIndex) {
    lastLvl = LocationLevelManager::GetLocationLevelDataComponent(locationId).LevelCount;
    // The incoming index counts from 0, the stored level from 1.
    currLvl = levelIndex + 1;
    if (auto* t = levelText.get()) t->text = fmt::format(kLevelFormat, currLvl, lastLvl);
    if (static_cast<std::size_t>(std::max(lastLvl, 0)) > levelIcons.size())
        engine::Log::Warning("[BattleWindowLocationLevels] => UpdateItem: {} levels for {} icons", lastLvl,
                             levelIcons.size());
    MoveSlider();
    for (std::size_t i = 0; i < levelIcons.size(); ++i) {
        auto* icon = levelIcons[i].get();
        if (!icon) continue;
        const int k = static_cast<int>(i) + 1;
        if (k > lastLvl) {
            icon->gameObject()->SetActive(false);
            continue;
        }
        icon->gameObject()->SetActive(true);
        // With level 3 of 5 current, icons 1 and 2 get the finished sprite, icon 3 the current
        // one, and 4 and 5 the default.
        icon->sprite = k < currLvl ? finishedLevelIconSprite : k == currLvl ? currentLevelIconSprite
                                                                            : defaultLevelIconSprite;
    }
}

void BattleWindowLocationLevels::MoveSlider() {
    auto* slider = levelSlider.get();
    const std::size_t shown = ShownIcons();
    if (!slider || shown == 0) return;
    auto x = [this](std::size_t i) {
        auto* icon = levelIcons[i].get();
        return icon ? icon->rectTransform()->anchoredPosition().x : 0.0f;
    };
    // A level past the last icon is held at that icon, so the lookup below stays in range.
    const std::size_t current = static_cast<std::size_t>(std::clamp(currLvl - 1, 0, static_cast<int>(shown) - 1));
    const float first = x(0), last = x(shown - 1);
    // The value is the current icon's share of the way from first to last: icons at 0, 100, 200
    // and 300 with level 2 current give 100 / 300, about 0.33. A single icon would divide by zero,
    // hence the 0.
    const float target = last == first ? 0.0f : std::clamp((x(current) - first) / (last - first), 0.0f, 1.0f);
    // Stops a run still in progress, so two tweens never drive the slider at once.
    engine::Tweens::Kill(slider);
    engine::DOValue(slider, target, kSliderDuration).SetEase(engine::Ease::InQuad);
}

void BattleWindowLocationLevels::UpdateContentSize() {
    auto* row = rectTransform.get();
    if (!row) return;
    const int count = std::min(lastLvl, row->transform()->childCount());
    if (count <= 0) return;
    auto* firstChild = engine::RectOf(row->transform()->GetChild(0)->gameObject());
    // The first child's width stands for all of them. A row 300 wide with four icons of 40 gives a
    // gap of (300 - 120) / 3 = 60, so the centres land at 0, 100, 200 and 300.
    const float width = firstChild ? firstChild->rect().width : 0.0f;
    // A one-level location has no gap to share: its icon stands at the start.
    const float gap = lastLvl > 1 ? (row->rect().width - width * static_cast<float>(lastLvl - 1)) /
                                        static_cast<float>(lastLvl - 1)
                                  : 0.0f;
    float x = 0;
    for (int i = 0; i < count; ++i) {
        auto* child = engine::RectOf(row->transform()->GetChild(i)->gameObject());
        if (!child) continue;
        if (i > 0) x += gap + child->rect().width;
        // Anchoring to the left edge at mid-height makes x count from the row's left end, and the
        // centred pivot makes it the icon's centre.
        child->setAnchors({0, 0.5f}, {0, 0.5f});
        child->setPivot({0.5f, 0.5f});
        child->setAnchoredPosition({x, 0});
    }
    MoveSlider();
}

}  // namespace qel
