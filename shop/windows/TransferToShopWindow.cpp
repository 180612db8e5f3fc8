/*
 * Shows a prompt with a cost and runs one of two caller-supplied actions when its buttons are
 * pressed. ShowTransferToShop stores the actions and fades the prompt in; the click handlers wired
 * in Start run the matching action, if there is one, and fade it out. Other code reaches the
 * prompt through Instance, which caches the object it finds.
 */
#include "shop/windows/TransferToShopWindow.h"

#include "engine/Statics.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "shop/windows/ShopWindow.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/widgets/CostWidgets.h"

#include <utility>

namespace qel {
namespace {
struct TransferState {
    engine::Ref<TransferToShopWindow> instance;
};
TransferState& S() { return engine::Global<TransferState>(); }
}  // namespace

TransferToShopWindow* TransferToShopWindow::Instance() {
    auto& s = S();
    // The search runs only while the cached Ref is empty, and a failed search is tried again on
    // the next call.
    if (!s.instance) s.instance = engine::Find::ObjectOfType<TransferToShopWindow>(true);
    return s.instance.get();
}

void TransferToShopWindow::OpenGemPacks() { ShopWindow::OpenWindowData(ShopWindowTabType::GemPacks); }

void TransferToShopWindow::Start() {
    const struct {
        engine::Button* button;
        void (TransferToShopWindow::*handler)();
    } wiring[] = {{transferButton.get(), &TransferToShopWindow::OnTransferClick},
                  {cancelButton.get(), &TransferToShopWindow::OnCancelClick},
                  {closeButton.get(), &TransferToShopWindow::OnCloseClick}};
    for (const auto& w : wiring) {
        if (!w.button) continue;
        // Removing this owner's handler first keeps a button from calling twice if Start runs
        // again.
        w.button->onClick.Remove(this);
        w.button->onClick.Add(this, [this, h = w.handler] { (this->*h)(); });
    }
}

void TransferToShopWindow::OnDestroy() {
    for (auto* b : {transferButton.get(), cancelButton.get(), closeButton.get()})
        if (b) b->onClick.Remove(this);
}

void TransferToShopWindow::ShowTransferToShop(std::function<void()> onTransfer, std::function<void()> onCancel,
                                              int costId, int costCount) {
    // Both actions are replaced on each showing, so an empty function clears what the previous
    // caller left.
    onTransferAction = std::move(onTransfer);
    onCancelAction = std::move(onCancel);
    if (auto* cost = costItem.get()) cost->UpdateItem(costId, costCount);
    if (auto* s = showable.get()) s->Show(nullptr, kFade);
}

void TransferToShopWindow::OnTransferClick() {
    if (onTransferAction) onTransferAction();
    if (auto* s = showable.get()) s->Hide(nullptr, kFade, 0);
}

void TransferToShopWindow::OnCancelClick() {
    if (onCancelAction) onCancelAction();
    if (auto* s = showable.get()) s->Hide(nullptr, kFade, 0);
}

// Closing runs neither action, so a caller that waits for onCancel isn't told.
void TransferToShopWindow::OnCloseClick() {
    if (auto* s = showable.get()) s->Hide(nullptr, kFade, 0);
}

}  // namespace qel
