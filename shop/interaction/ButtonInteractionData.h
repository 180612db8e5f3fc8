#pragma once
// One action a world object offers to whatever comes near it: pay a cost, watch a
// rewarded ad, or free; optionally also a 2 s hold.
#include "core/data/CostRecords.h"
#include "core/sprites/SpriteManager.h"

#include <functional>
#include <optional>
#include <string>

namespace qel {

enum class ButtonInteractionType : int { Resource = 0, Ad = 1, Free = 2 };

struct ButtonInteractionData {
    using Action = std::function<void()>;

    ButtonInteractionType Type = ButtonInteractionType::Free;
    // A tap, or a completed ad for an Ad button.
    Action OnButtonClick;
    // When set, the button also accepts a 2 s hold and runs this at its end.
    Action OnButtonHold;
    ::qel::Cost NeedCost;
    int GetId = 0;  // no behaviour reads it
    std::optional<::qel::Sprite> Sprite;
    std::string AdditionalText;
    bool CanShow = true;
    bool NeedGlow = false;
    // Set by the caller; no constructor does.
    std::string PlacementName;

    ButtonInteractionData() = default;
    // A Resource button.
    ButtonInteractionData(ButtonInteractionType type, Action onButtonClick, Action onButtonHold, ::qel::Cost cost,
                          std::optional<::qel::Sprite> sprite, bool canShow, bool needGlow);
    // A Free button with its caption.
    ButtonInteractionData(ButtonInteractionType type, Action onButtonClick, std::optional<::qel::Sprite> sprite,
                          std::string additionalText, bool canShow);
    ButtonInteractionData(ButtonInteractionType type, Action onButtonClick, std::optional<::qel::Sprite> sprite,
                          bool canShow);
};

}  // namespace qel
