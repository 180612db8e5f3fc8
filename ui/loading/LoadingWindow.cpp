/*
 * Drives the loading screen: a bar that fills on a tween, a backdrop chosen by level, and
 * coroutines that close the window. Opening starts the long fill, whose end reports to
 * GameManager. Shorter fills from UpdateWindowData take over the same slider through FillBar.
 * CloseRoutine and FollowLoad both close the window through WindowManager.
 */
#include "ui/loading/LoadingWindow.h"

#include "core/app/ApplicationInfo.h"
#include "core/flow/GameManager.h"
#include "core/levels/LevelsManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITweens.h"
#include "ui/windows/WindowManager.h"

#include <fmt/format.h>

#include <cmath>

namespace qel {

void LoadingWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void LoadingWindow::OpenWindow() {
    RandomLoadImage();
    ShowImmediately();
    // With needClose false a full bar leaves the window open; closing it is left to another call.
    UpdateBar(BarLoadingTime, false);
    if (auto* t = versionText.get()) t->text = "Version " + ApplicationInfo::version();
}

void LoadingWindow::CloseWindow() { Hide(); }

void LoadingWindow::RandomLoadImage() {
    // Levels up to 5 get the tutorial picture and its hint text; from 6 on the hint is disabled.
    const bool tutorial = LevelsManager::CurrentLevel() < kTutorialLevels;
    if (auto* image = loadImage.get()) image->sprite = tutorial ? tutorialBackSprite : defaultBackSprite;
    if (auto* t = tutorialText.get()) t->setEnabled(tutorial);
}

// 12.5 gives "12%" and 13.5 gives "14%". The integer cast keeps a decimal part out of the text.
std::string LoadingWindow::BarText(float value) {
    // nearbyint rounds in the current mode, which is to nearest with halves to even.
    return fmt::format("{0}%", static_cast<long long>(std::nearbyint(value)));
}

void LoadingWindow::FillBar(float time, std::function<void()> onComplete) {
    auto* slider = bar.get();
    if (!slider) return;
    // Two tweens on one slider would fight over its value, so the earlier fill is stopped. The bar
    // isn't reset here and goes on from where it stands.
    engine::Tweens::Kill(slider);
    engine::Ref<engine::Text> text = barText;
    auto tween = engine::DOValue(slider, 100, time).SetEase(engine::Ease::OutQuad).OnUpdate([slider, text] {
        if (auto* t = text.get()) t->text = BarText(slider->value());
    });
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void LoadingWindow::UpdateBar(float time, bool needClose) {
    if (auto* slider = bar.get()) slider->setValue(0);
    if (auto* t = barText.get()) t->text = "0%";
    // The window may be gone when the fill ends, so the callback holds a Ref. The end of loading
    // is reported either way.
    engine::Ref<LoadingWindow> self(this);
    FillBar(time, [self, needClose] {
        GameManager::OnEndLoadingGame();
        if (auto* w = self.get(); w && needClose) WindowManager::CloseWindow(w, false);
    });
}

void LoadingWindow::UpdateWindowData(float time) { FillBar(time, nullptr); }

void LoadingWindow::CloseWindowData() { StartCoroutine(CloseRoutine(this)); }

engine::Routine LoadingWindow::CloseRoutine(LoadingWindow* self) {
    self->UpdateWindowData(1);
    // The wait matches the one-second fill, so the window closes on a full bar.
    co_await engine::WaitForSeconds(1);
    WindowManager::CloseWindow(WindowType::LoadingWindow, false);
}

void LoadingWindow::OpenWindowData(std::function<void()> /*onComplete*/) {}

void LoadingWindow::OpenWindowData(std::function<bool()> isDone, float minTime) {
    // Stops an earlier FollowLoad or CloseRoutine on this component, which could otherwise close
    // the window during the new load.
    StopAllCoroutines();
    StartCoroutine(FollowLoad(this, std::move(isDone), minTime));
}

engine::Routine LoadingWindow::FollowLoad(LoadingWindow* /*self*/, std::function<bool()> isDone, float minTime) {
    float leftTime = minTime;
    if (!WindowManager::IsWindowOpen(WindowType::LoadingWindow)) WindowManager::OpenWindow(WindowType::LoadingWindow);
    if (!isDone) {
        WindowManager::CloseWindow(WindowType::LoadingWindow, false);
        co_return;
    }
    // Both conditions must be met to leave: minTime used up and the load finished. isDone isn't
    // asked while leftTime is above zero.
    while (leftTime > 0 || !isDone()) {
        leftTime -= 1;
        co_await engine::WaitForSeconds(1);
        if (auto* loading = WindowManager::GetWindow<LoadingWindow>(WindowType::LoadingWindow))
            loading->UpdateWindowData(1);
        co_await engine::WaitForSeconds(2);
    }
    WindowManager::CloseWindow(WindowType::LoadingWindow, false);
}

}  // namespace qel
