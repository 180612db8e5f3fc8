#pragma once
// The hidden text panel: an entity id and a count typed in, then added or taken. It opens
// with exactly four touches, or P pressed this frame while Right Control is not held.
#include "engine/Object.h"
#include "engine/ui/UI.h"

#include <optional>
#include <string_view>
#include <utility>

namespace qel::devtools {

class TestPanel : public engine::Component {
public:
    engine::Ref<engine::Button> addButton;
    engine::Ref<engine::Button> takeButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::InputField> iDInputField;
    engine::Ref<engine::InputField> countInputField;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    // The leading run of decimal digits of each text as (id, count); nothing when a text does
    // not begin with a digit or its run does not fit an int.
    static std::optional<std::pair<int, int>> TextToIdAndCount(std::string_view idText, std::string_view countText);
    // Of the two fields.
    std::optional<std::pair<int, int>> TextToIdAndCount() const;
    // Whether this frame's input asks for the panel.
    static bool IsOpenGesture();

    void Show();
    void Hide();
    void OnAddButtonClick();
    void OnTakeButtonClick();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace qel::devtools
