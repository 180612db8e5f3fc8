/*
 * Runs a single shared yes/no dialog that can also show goods and their price. Each
 * ShowWindowConfirm form stores the callbacks and texts through Open, sets the parts it needs and
 * fades the dialog in. A click runs the matching callback, starts the fade-out and calls Cleanup,
 * which brings back the plain look. Parts are looked up through references and skipped when
 * unassigned, so a layout may leave some out.
 */
#include "ui/dialogs/WindowConfirm.h"

#include "core/locale/LocalesManager.h"
#include "core/sprites/SpriteManager.h"
#include "core/text/TextFormater.h"
#include "engine/Statics.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/showable/ShowableComponent.h"

#include <utility>

namespace qel {
namespace {
struct ConfirmState {
    engine::Ref<WindowConfirm> instance;
};
ConfirmState& S() { return engine::Global<ConfirmState>(); }

// An id without a localised name is written as its number, so the line still tells which item is
// meant.
std::string ItemLine(int id, int count) {
    auto name = LocalesManager::LocaleNameEntity(id);
    return (name ? *name : std::to_string(id)) + " x" + TextFormater::CountTextToThousand(count);
}
std::string EntitySpriteName(int id) {
    auto sprite = SpriteManager::GetEntitySprite(id);
    return sprite ? sprite->name : std::string();
}
// Accepts null so that callers can pass the result of get() without checking it first.
void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

WindowConfirm* WindowConfirm::Instance() {
    auto& s = S();
    if (!s.instance) s.instance = engine::Find::ObjectOfType<WindowConfirm>(true);
    return s.instance.get();
}

void WindowConfirm::Awake() {
    // A reference that is already set is kept; otherwise the component is looked up on the
    // dialog's own object.
    if (!showable) showable = GetComponent<ShowableComponent>();
}

void WindowConfirm::Start() {
    if (auto* b = confirmButton.get()) {
        // Handlers are keyed by this component. Removing before adding keeps a single handler per
        // button, so one tap can't run the action twice if Start runs again.
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnConfirmClick(); });
    }
    // Cancel and close share one handler, so closing the dialog counts as answering no and runs
    // onCancelAction.
    for (auto* b : {cancelButton.get(), closeButton.get()}) {
        if (!b) continue;
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnCancelClick(); });
    }
}

void WindowConfirm::OnDestroy() {
    // The handlers capture this and must not outlive it. A button may be gone already, so each one
    // is checked.
    for (auto* b : {confirmButton.get(), cancelButton.get(), closeButton.get()})
        if (b) b->onClick.Remove(this);
}

// Both callbacks are replaced at once. Opening the dialog over an unanswered question drops that
// question's callbacks without running them.
void WindowConfirm::Open(std::function<void()> onConfirm, std::function<void()> onCancel,
                         const std::string& description, const std::string& title) {
    onConfirmAction = std::move(onConfirm);
    onCancelAction = std::move(onCancel);
    if (auto* t = titleText.get()) t->text = title;
    if (auto* t = descriptionText.get()) t->text = description;
}

void WindowConfirm::ShowWindowConfirm(std::function<void()> onConfirm, std::function<void()> onCancel,
                                      const std::string& description, const std::string& title) {
    // A cost form left open is turned back into a plain question.
    Cleanup();
    Open(std::move(onConfirm), std::move(onCancel), description, title);
    if (auto* s = showable.get()) s->Show(nullptr, kFadeDuration);
}

void WindowConfirm::ShowWindowConfirm(std::function<void()> onConfirm, std::function<void()> onCancel,
                                      const std::string& description, int getId, int getCount, int costId,
                                      int costCount, const std::string& title) {
    // No Cleanup is needed before a cost form: the reward line, the icon and the price are all set
    // again here, whatever the dialog showed before.
    Open(std::move(onConfirm), std::move(onCancel), description, title);
    if (auto* t = rewardText.get()) {
        t->text = ItemLine(getId, getCount);
        SetActive(t, true);
    }
    if (auto* image = rewardImage.get()) {
        image->sprite = EntitySpriteName(getId);
        SetActive(image, true);
    }
    ShowPrice(costId, costCount);
    if (auto* s = showable.get()) s->Show(nullptr, kFadeDuration);
}

// Serves both pack types, since it only walks pairs of id and count. Items are listed in the
// container's order: ascending ids for std::map, its own order for OrderedMap. Line breaks go
// between items only, so two items give two lines and an empty pack gives an empty text.
template <class Pack>
void WindowConfirm::ShowPack(std::function<void()> onConfirm, std::function<void()> onCancel,
                             const std::string& description, const Pack& getIdCount, int costId, int costCount,
                             const std::string& title) {
    Open(std::move(onConfirm), std::move(onCancel), description, title);
    if (auto* t = rewardText.get()) {
        std::string lines;
        for (const auto& [id, count] : getIdCount) {
            if (!lines.empty()) lines += "\n";
            lines += ItemLine(id, count);
        }
        t->text = lines;
        SetActive(t, true);
    }
    // A pack has no single icon.
    SetActive(rewardImage.get(), false);
    ShowPrice(costId, costCount);
    if (auto* s = showable.get()) s->Show(nullptr, kFadeDuration);
}

void WindowConfirm::ShowWindowConfirm(std::function<void()> onConfirm, std::function<void()> onCancel,
                                      const std::string& description, const std::map<int, int>& getIdCount,
                                      int costId, int costCount, const std::string& title) {
    ShowPack(std::move(onConfirm), std::move(onCancel), description, getIdCount, costId, costCount, title);
}

void WindowConfirm::ShowWindowConfirm(std::function<void()> onConfirm, std::function<void()> onCancel,
                                      const std::string& description, const OrderedMap<int, int>& getIdCount,
                                      int costId, int costCount, const std::string& title) {
    ShowPack(std::move(onConfirm), std::move(onCancel), description, getIdCount, costId, costCount, title);
}

// Swaps the confirm button's label for the price panel; the two share the button's area, so only
// one may be active. Cleanup swaps them back.
void WindowConfirm::ShowPrice(int costId, int costCount) {
    SetActive(confirmButtonText.get(), false);
    if (auto* go = costPanel.get()) go->SetActive(true);
    if (auto* image = costImage.get()) image->sprite = EntitySpriteName(costId);
    if (auto* t = costText.get()) t->text = TextFormater::CountTextToThousand(costCount);
}

void WindowConfirm::OnConfirmClick() {
    // An empty callback is allowed; the click then just closes the dialog.
    if (onConfirmAction) onConfirmAction();
    if (auto* s = showable.get()) s->Hide(nullptr, kFadeDuration, 0);
    Cleanup();
}

void WindowConfirm::OnCancelClick() {
    if (onCancelAction) onCancelAction();
    if (auto* s = showable.get()) s->Hide(nullptr, kFadeDuration, 0);
    Cleanup();
}

// Resets only what is visible. The callbacks and the old reward and price values stay stored until
// Open or the next cost form overwrites them.
void WindowConfirm::Cleanup() {
    SetActive(confirmButtonText.get(), true);
    if (auto* go = costPanel.get()) go->SetActive(false);
    SetActive(rewardText.get(), false);
    SetActive(rewardImage.get(), false);
}

}  // namespace qel
