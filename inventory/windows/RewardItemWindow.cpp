/*
 * Presents one received item in a window coloured by the item's rarity. The static OpenWindowData
 * is the way in: it records the request, colours and fills the window, then asks WindowManager to
 * open it, which leaves OpenWindow only the animations and the showing. Closing hides the window,
 * stops the animations and resets the count and the icon's scale, so each opening has to fill the
 * window again.
 */
#include "inventory/windows/RewardItemWindow.h"

#include "core/data/EntitiesDataManager.h"
#include "core/locale/LocalesManager.h"
#include "core/sprites/SpriteManager.h"
#include "engine/Statics.h"
#include "engine/ui/UI.h"
#include "ui/styles/WindowColors.h"
#include "ui/styles/WindowViewManager.h"
#include "ui/widgets/TweenAnimations.h"
#include "ui/windows/WindowManager.h"

#include <boost/describe/enum_to_string.hpp>
#include <fmt/format.h>

namespace qel {
namespace {
// Held outside the window, so shown() and openCount() can answer without a window instance.
struct RewardItemState {
    RewardItemWindow::Shown shown;
    int openCount = 0;
};
RewardItemState& S() { return engine::Global<RewardItemState>(); }

engine::Color WithAlpha(const Color32& c, float alpha) {
    auto color = ToEngineColor(c);
    color.a = alpha;
    return color;
}
}  // namespace

void RewardItemWindow::OpenWindowData(int id, int count) {
    auto& s = S();
    s.shown = {id, count};
    s.openCount += 1;
    // Filling comes before opening, so the window does not appear with the previous item. Without
    // a window the request is still recorded and the open call still made.
    if (auto* window = WindowManager::GetWindow<RewardItemWindow>(WindowType::RewardItemWindow)) {
        window->UpdateColors(id);
        window->SetupDefault(id, count);
    }
    WindowManager::OpenWindow(WindowType::RewardItemWindow);
}

const RewardItemWindow::Shown& RewardItemWindow::shown() { return S().shown; }
int RewardItemWindow::openCount() { return S().openCount; }

RarityType RewardItemWindow::ShownRarity(int id) {
    auto entity = EntitiesDataManager::GetEntityIgnoreMissing(id);
    if (!EntitiesDataManager::HasComponent<RarityTypeComponent>(entity)) return RarityType::Mythic;
    return EntitiesDataManager::GetComponent<RarityTypeComponent>(entity).RarityType;
}

std::string RewardItemWindow::TitleText(int id) {
    // A missing name or a type value without a described enumerator becomes empty text, and the
    // title keeps its two lines.
    const auto type = EntitiesDataManager::GetEntityType(id);
    return fmt::format(fmt::runtime(kTitleFormat), LocalesManager::LocaleNameEntity(id).value_or(""),
                       boost::describe::enum_to_string(type, ""));
}

void RewardItemWindow::Initialization(qel::WindowType windowType) {
    // A repeated call ends here, before the base set-up and the button hook run again.
    if (isInitialized()) return;
    WindowBase::Initialization(windowType);
    if (auto* b = continueButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { WindowManager::CloseWindow(this); });
    }
}

void RewardItemWindow::UpdateColors(int id) {
    const auto* colors = WindowViewManager::GetUnitRarityColor(ShownRarity(id));
    // Without colours for the rarity the images keep the ones they had.
    if (!colors) return;
    if (auto* i = bgImage.get()) i->color = ToEngineColor(colors->Back);
    // Only the palette's colour is taken; the alpha is replaced by a fixed one, so the glow and
    // the pattern stay translucent over the background whatever the palette holds.
    if (auto* i = glowImage.get()) i->color = WithAlpha(colors->Gradient, kGlowAlpha);
    if (auto* i = patternImage.get()) i->color = WithAlpha(colors->Glow, kPatternAlpha);
}

void RewardItemWindow::SetupDefault(int id, int count) {
    auto sprite = SpriteManager::GetEntitySprite(id);
    if (auto* i = iconImage.get()) i->sprite = sprite ? sprite->name : std::string();
    if (auto* t = countText.get()) {
        t->text = fmt::format("x{0}", count);
        // A single item shows no number: count 1 hides the text, count 2 shows "x2". This also
        // switches the text back on after CleanUp.
        t->setEnabled(count > 1);
    }
    if (auto* t = titleText.get()) t->text = TitleText(id);
    if (auto* i = iconBackImage.get()) i->setEnabled(false);
    if (auto* i = iconBorderImage.get()) i->setEnabled(false);
    if (auto* go = item.get()) go->transform()->setLocalScale({kShownScale, kShownScale, kShownScale});
}

// Undoes what SetupDefault did to the count and the scale; icon, title and colours stay until the
// next item overwrites them.
void RewardItemWindow::CleanUp() {
    if (auto* t = countText.get()) t->setEnabled(false);
    if (auto* i = iconBackImage.get()) i->setEnabled(false);
    if (auto* i = iconBorderImage.get()) i->setEnabled(false);
    if (auto* go = item.get()) go->transform()->setLocalScale({kRestScale, kRestScale, kRestScale});
}

void RewardItemWindow::PlayAnim() {
    if (auto* a = rotateAnim.get()) a->PlayAnim();
    if (auto* a = scrollAnim.get()) a->PlayAnim();
    if (auto* a = starsAnim.get()) a->PlayAnim();
}

void RewardItemWindow::StopAnim() {
    if (auto* a = rotateAnim.get()) a->StopAnim();
    if (auto* a = scrollAnim.get()) a->StopAnim();
    if (auto* a = starsAnim.get()) a->StopAnim();
}

void RewardItemWindow::OpenWindow() {
    PlayAnim();
    ShowImmediately();
}

void RewardItemWindow::CloseWindow() {
    // Hidden first, so the player does not see the animations stop or the item jump from scale 2.5
    // to 3.5.
    HideImmediately();
    StopAnim();
    CleanUp();
}

void RewardItemWindow::OnDestroy() {
    // The handler captures this window and has to go before the window does.
    if (auto* b = continueButton.get()) b->onClick.Remove(this);
    WindowBase::OnDestroy();
}

}  // namespace qel
