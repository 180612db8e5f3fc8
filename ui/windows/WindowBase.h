#pragma once
// The base of every window the window manager opens and closes.
#include "engine/Object.h"
#include "ui/windows/WindowType.h"

namespace engine {
class Button;
}

namespace qel {

class ShowableComponent;

class WindowBase : public engine::Component {
public:
    static constexpr float kFadeDuration = 0.25f;

    // Set in the scene; a click calls OnCloseButtonClick.
    engine::Ref<engine::Button> closeButton;

    // The kind of window this is; the window manager finds each kind's window by it.
    virtual qel::WindowType DeclaredType() const { return qel::WindowType::None; }
    // Each window refreshes its contents and shows itself.
    virtual void OpenWindow() = 0;
    // Each window releases its subscriptions and hides itself.
    virtual void CloseWindow() = 0;
    // Only the first call counts. Overrides call this first.
    virtual void Initialization(qel::WindowType windowType);
    virtual void Cleanup() {}
    virtual void InitSubscribes() {}
    virtual void InitUnSubscribes() {}
    virtual void OpenWindowSubscribes() {}
    virtual void CloseWindowUnSubscribes() {}
    virtual void InitializationLocales() {}
    virtual void OnShowComplete() {}
    virtual void OnCloseButtonClick();

    void Show();
    void ShowImmediately();
    void Hide();
    void HideImmediately();
    // Stops / resumes catching pointer input.
    void Block();
    void UnBlock();
    bool IsShow() const;

    qel::WindowType windowType() const { return windowType_; }
    bool isInitialized() const { return isInitialized_; }
    ShowableComponent* showableComponent() const;

    void Awake() override;
    void OnDestroy() override;

private:
    qel::WindowType windowType_ = qel::WindowType::None;
    bool isInitialized_ = false;
    engine::Ref<ShowableComponent> showableComponent_;
};

}  // namespace qel
