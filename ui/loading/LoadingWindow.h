#pragma once
// The loading screen from start-up until the world has initialised. The bar fills on a
// timer; it does not measure real loading.
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/windows/WindowBase.h"

#include <functional>
#include <string>

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace qel {

class LoadingWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::LoadingWindow; }
    static constexpr float BarLoadingTime = 20.0f;
    // Levels below this show the tutorial picture.
    static constexpr int kTutorialLevels = 6;

    engine::Ref<engine::Text> barText;
    engine::Ref<engine::Text> versionText;
    // Its range must reach 100.
    engine::Ref<engine::Slider> bar;
    engine::Ref<engine::Image> loadImage;
    engine::Ref<engine::Text> tutorialText;
    std::string defaultBackSprite;
    std::string tutorialBackSprite;

    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;

    // Fills the bar to 100 in a second, then closes the window.
    void CloseWindowData();
    void OpenWindowData(std::function<void()> onComplete);
    // Follows a scene load: `isDone` answers whether it finished; empty means no load.
    void OpenWindowData(std::function<bool()> isDone, float minTime);

    void UpdateBar(float time, bool needClose);
    void UpdateWindowData(float time);
    void RandomLoadImage();

    // "{0}%" of the value rounded half to even.
    static std::string BarText(float value);

private:
    void FillBar(float time, std::function<void()> onComplete);
    static engine::Routine CloseRoutine(LoadingWindow* self);
    static engine::Routine FollowLoad(LoadingWindow* self, std::function<bool()> isDone, float minTime);
};

}  // namespace qel
