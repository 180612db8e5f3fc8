/*
 * Adds the shop window with its prompt and menu buttons, the timed offer window and the
 * interaction panel to the given layers, all within one build scope.
 */
#include "shop/scenes/ShopUI.h"

#include "shop/scenes/ButtonInteractionPanelBuilder.h"
#include "shop/scenes/OffersUI.h"
#include "shop/scenes/ShopWindowBuilder.h"
#include "ui/builders/UiBuild.h"

namespace qel {

void BuildShopUI(const BaseSceneLayers& layers) {
    using namespace uibuild;
    engine::BuildScope scope;
    ShopWindowBuilder::Build(layers);
    BuildShopOfferWindow(layers.windows);
    ButtonInteractionPanelBuilder::Build(layers.root);
}

}  // namespace qel
