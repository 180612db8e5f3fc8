#include "shop/scenes/ShopUI.h"

#include "shop/scenes/ButtonInteractionPanelBuilder.h"
#include "shop/scenes/ShopWindowBuilder.h"
#include "shop/windows/ShopOfferWindow.h"
#include "ui/builders/UiBuild.h"

namespace qel {

void BuildShopUI(const BaseSceneLayers& layers) {
    using namespace uibuild;
    engine::BuildScope scope;
    ShopWindowBuilder::Build(layers);
    MakeWindow<ShopOfferWindow>(layers.windows, "Special offer");
    ButtonInteractionPanelBuilder::Build(layers.root);
}

}  // namespace qel
