/*
 * Builds an action entry in one of three argument shapes, moving the callbacks, sprite and text
 * out of by-value parameters. Members a constructor leaves out keep the defaults of the struct,
 * and the type is stored as given, not checked against the shape.
 */
#include "shop/interaction/ButtonInteractionData.h"

#include <utility>

namespace qel {

// The types are written as ::qel::Cost and ::qel::Sprite because inside the struct plain Sprite
// names the member, not the type.
ButtonInteractionData::ButtonInteractionData(ButtonInteractionType type, Action onButtonClick, Action onButtonHold,
                                             ::qel::Cost cost, std::optional<::qel::Sprite> sprite, bool canShow,
                                             bool needGlow)
    : Type(type),
      OnButtonClick(std::move(onButtonClick)),
      OnButtonHold(std::move(onButtonHold)),
      NeedCost(cost),
      Sprite(std::move(sprite)),
      CanShow(canShow),
      NeedGlow(needGlow) {}

ButtonInteractionData::ButtonInteractionData(ButtonInteractionType type, Action onButtonClick,
                                             std::optional<::qel::Sprite> sprite, std::string additionalText,
                                             bool canShow)
    : Type(type),
      OnButtonClick(std::move(onButtonClick)),
      Sprite(std::move(sprite)),
      AdditionalText(std::move(additionalText)),
      CanShow(canShow) {}

ButtonInteractionData::ButtonInteractionData(ButtonInteractionType type, Action onButtonClick,
                                             std::optional<::qel::Sprite> sprite, bool canShow)
    : Type(type), OnButtonClick(std::move(onButtonClick)), Sprite(std::move(sprite)), CanShow(canShow) {}

}  // namespace qel
