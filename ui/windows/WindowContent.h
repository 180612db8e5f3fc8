#pragma once
// The base of the scrolling item lists inside windows.
#include "engine/Object.h"

namespace engine {
class RectTransform;
}

namespace qel {

class ShowableComponent;

class WindowContent : public engine::Component {
public:
    // Lists fade in faster than they fade out.
    static constexpr float kShowDuration = 0.1f;
    static constexpr float kHideDuration = 0.25f;

    // The template of one row; lists size their content from its height.
    engine::Ref<engine::RectTransform> itemViewPrefab;

    virtual void Init() = 0;
    virtual void CreateItems() = 0;
    virtual void UpdateContentSize() = 0;
    virtual void UpdateItems() = 0;
    virtual void Cleanup() {}
    virtual bool CanShowContent() { return true; }
    virtual void Hide();
    virtual void Show();
    virtual void Active(bool active);

    void ShowImmediately();
    void HideImmediately();

    ShowableComponent* showable() const { return showable_.get(); }
    engine::RectTransform* contentTransform() const { return contentTransform_.get(); }

    void Awake() override;
    void OnDestroy() override { Cleanup(); }

private:
    engine::Ref<ShowableComponent> showable_;
    engine::Ref<engine::RectTransform> contentTransform_;
};

}  // namespace qel
