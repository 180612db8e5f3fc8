#pragma once
// The window of one received item (a single merge's result): its icon and name with its
// kind on a second line, over a rotating light, a scrolling pattern and twinkling stars in
// the colours of its rarity.
#include "core/data/ComponentRecords.h"
#include "engine/Object.h"
#include "ui/windows/WindowBase.h"

#include <string>

namespace engine {
class Button;
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace qel {

class PlayRotateItemComponent;
class ScrollingBackAnim;
class StarsAnimationRandom;

class RewardItemWindow : public WindowBase {
public:
    static constexpr const char* kTitleFormat = "{0}\n<color=#fdf01f><size=65%>{1}</size></color>";
    static constexpr float kShownScale = 2.5f;
    static constexpr float kRestScale = 3.5f;
    static constexpr float kGlowAlpha = 0.4f;
    static constexpr float kPatternAlpha = 0.1f;

    WindowType DeclaredType() const override { return WindowType::RewardItemWindow; }
    struct Shown {
        int id = 0;  // entity id
        int count = 0;
    };

    // Remembers the item, colours and fills the window and opens it.
    static void OpenWindowData(int id, int count);
    static const Shown& shown();
    static int openCount();
    // The rarity whose colours an entity is shown in: its own, Mythic without one.
    static RarityType ShownRarity(int id);
    static std::string TitleText(int id);

    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> iconBackImage;
    engine::Ref<engine::Image> iconBorderImage;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::GameObject> item;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Image> glowImage;
    engine::Ref<engine::Graphic> patternImage;
    engine::Ref<PlayRotateItemComponent> rotateAnim;
    engine::Ref<ScrollingBackAnim> scrollAnim;
    engine::Ref<StarsAnimationRandom> starsAnim;
    engine::Ref<engine::Button> continueButton;

    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;

    void OnDestroy() override;

private:
    void UpdateColors(int id);
    void SetupDefault(int id, int count);
    void CleanUp();
    void PlayAnim();
    void StopAnim();
};

}  // namespace qel
