#pragma once
// The way from world objects to the scene's one interaction panel, found on first use.
#include "shop/interaction/ButtonInteractionData.h"

#include <vector>

namespace qel {

class ButtonInteractionPanel;

class ButtonInteractionManager {
public:
    static ButtonInteractionPanel* panel();
    static void Show(const std::vector<ButtonInteractionData>& data);
    static void Hide();
    static void UpdateConditions(const std::vector<ButtonInteractionData>* data);
};

}  // namespace qel
