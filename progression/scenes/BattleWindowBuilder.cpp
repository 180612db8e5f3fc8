/*
 * Builds the battle window's lower layers in code: the location's picture, the levels row and the
 * squad portraits. Each Make function creates a node under the window, adds the component that
 * drives it and fills that component's references with the images and texts it makes.
 * BuildBattleWindowContent stores the three components in the window.
 */
#include "progression/scenes/BattleWindowBuilder.h"

#include "progression/windows/BattleWindow.h"
#include "progression/windows/BattleWindowLocationBackground.h"
#include "progression/windows/BattleWindowLocationLevels.h"
#include "progression/windows/BattleWindowSquad.h"
#include "ui/builders/UiBuild.h"

#include <string>

namespace qel {
namespace {

using namespace uibuild;

// Icons of a location's levels: more than any location holds.
constexpr int kLevelIconViews = 5;

// The root node carries the plain colour; the picture, gradient and the other images are its
// children and so lie over it. Texts start empty and most sprites are left for later code to set.
BattleWindowLocationBackground* MakeBackground(engine::Transform* window) {
    auto* go = Node("LocationBackground", window);
    Stretch(go, {40, 40}, {40, kHeaderHeight + 40});
    auto* bg = go->AddComponent<BattleWindowLocationBackground>();
    bg->bgColorImage = AddImage(go, kPanel, false);
    auto* picture = Node("BgImage", go->transform());
    Stretch(picture, {0, 560}, {0, 420});
    bg->bgImage = AddImage(picture, {1, 1, 1, 0.35f}, false);
    auto* gradient = Node("Gradient", go->transform());
    Stretch(gradient, {0, 0}, {0, 900});
    bg->gradientImage = AddImage(gradient, kPanel, false);
    // The glow lights the ground the squad stands on.
    bg->glowImage = ImageAt(go->transform(), "Glow", {0.5f, 0.5f}, {0, -300}, {760, 90});
    bg->bottomImage = ImageAt(go->transform(), "Bottom", {0.5f, 0}, {0, 0}, {1000, 220});
    bg->iconImage = ImageAt(go->transform(), "Icon", {0.5f, 1}, {-330, -290}, {90, 90});
    bg->enemyImage = ImageAt(go->transform(), "Enemy", {0.5f, 0.5f}, {0, 0}, {200, 200});
    bg->additionalImage = ImageAt(go->transform(), "Additional", {0.5f, 0.5f}, {0, 0}, {200, 200});
    // Both extra images start switched off, so a location that uses neither shows no blank
    // squares.
    bg->enemyImage->gameObject()->SetActive(false);
    bg->additionalImage->gameObject()->SetActive(false);
    auto* title = Node("Title", go->transform());
    Place(title, {0.5f, 1}, {30, -290}, {600, 90});
    bg->titleText = AddText(title, "", 56);
    return bg;
}

// Makes the level text, the progress slider and the icon row as siblings. The row comes after the
// slider, which puts the icons on top of the bar.
BattleWindowLocationLevels* MakeLevels(engine::Transform* window) {
    auto* go = Node("LocationLevels", window);
    Place(go, {0.5f, 1}, {0, -kHeaderHeight - 470}, {700, 150});
    auto* levels = go->AddComponent<BattleWindowLocationLevels>();
    levels->defaultLevelIconSprite = "LevelIconDefault";
    levels->currentLevelIconSprite = "LevelIconCurrent";
    levels->finishedLevelIconSprite = "LevelIconFinished";
    auto* text = Node("LevelText", go->transform());
    Place(text, {0.5f, 1}, {0, 0}, {500, 60});
    levels->levelText = AddText(text, "", 44);

    auto* barGo = Node("LevelSlider", go->transform());
    Place(barGo, {0.5f, 0}, {0, 36}, {600, 16});
    AddImage(barGo, kBar, false);
    auto* fillArea = Node("FillArea", barGo->transform());
    Stretch(fillArea);
    auto* fill = Node("Fill", fillArea->transform());
    Stretch(fill);
    AddImage(fill, kTextColor, false);
    auto* slider = barGo->AddComponent<engine::Slider>();
    slider->fillRect = engine::RectOf(fill);
    // The range is 0 to 1, so the slider takes a fraction. It is display only: interaction is off,
    // and the start value is set without raising a change.
    slider->setMinValue(0);
    slider->setMaxValue(1);
    slider->SetValueWithoutNotify(0);
    slider->setInteractable(false);
    levels->levelSlider = slider;

    // The row spans the slider, so the icons sit on its ends and along it.
    auto* row = Node("LevelsGrid", go->transform());
    Place(row, {0.5f, 0}, {0, 44}, {600, 70});
    levels->levelsGrid = row;
    levels->rectTransform = engine::RectOf(row);
    // The step of 150 puts the icons at 0, 150, 300, 450 and 600, which is the full 600 width of
    // the row. Changing kLevelIconViews or the width calls for a new step.
    for (int i = 0; i < kLevelIconViews; ++i) {
        auto* icon = Node("LevelIcon" + std::to_string(i), row->transform());
        Place(icon, {0, 0.5f}, {i * 150.0f, 0}, {60, 60});
        levels->levelIcons.emplace_back(AddImage(icon, engine::Color::White(), false));
    }
    return levels;
}

BattleWindowSquad* MakeSquad(engine::Transform* window) {
    auto* go = Node("Squad", window);
    Place(go, {0.5f, 0.5f}, {0, -120}, {1000, 460});
    auto* squad = go->AddComponent<BattleWindowSquad>();
    // Slots 0, 1 and 2 land at x -320, 0 and 320, so the list index runs from left to right.
    for (int i = 0; i < 3; ++i) {
        const float x = (i - 1) * 320.0f;
        // The centre stands a little forward.
        const float y = i == 1 ? -20.0f : 20.0f;
        // The shadow is made before its portrait and lies beneath it. At 190 below the portrait's
        // centre it sits at the feet, as half of the 360 height is 180.
        squad->shadowImages[i] =
            ImageAt(go->transform(), "Shadow" + std::to_string(i), {0.5f, 0.5f}, {x, y - 190}, {220, 50},
                      {0, 0, 0, 0.35f});
        squad->squadImages[i] = ImageAt(go->transform(), "Portrait" + std::to_string(i), {0.5f, 0.5f}, {x, y},
                                          {260, 360});
    }
    // Runs after the loop, once both image arrays are filled.
    squad->ResetImages();
    return squad;
}

}  // namespace

// The background goes first because later siblings are drawn over earlier ones; made last, it
// would cover the levels and the squad.
void BuildBattleWindowContent(BattleWindow* window) {
    auto* t = window->transform();
    window->locationBackground = MakeBackground(t);
    window->locationLevels = MakeLevels(t);
    window->squad = MakeSquad(t);
}

}  // namespace qel
