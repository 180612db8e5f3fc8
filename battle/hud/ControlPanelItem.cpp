/*
 * Draws one ability button and keeps its cooldown overlay current. The panel calls Init once it
 * wires itself and UpdateItem at the start of a player's turn; between those, the static
 * ability-use event redraws the cooldown. UpdateItem records the ability id that the event handler
 * later looks up, so it has to come first.
 */
#include "battle/hud/ControlPanelItem.h"

#include "battle/abilities/Abilities.h"
#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/turns/TurnManager.h"
#include "core/sprites/SpriteManager.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITweens.h"
#include "ui/showable/ShowableComponent.h"

#include <string>

namespace qel {

// Calling it again replaces the click and the event hook. The move button passes -1, which matches
// neither ability slot, so it shows no cooldown.
void ControlPanelItem::Init(int abilityIndex, std::function<void()> onClick) {
    currAbilityIndex = abilityIndex;
    if (auto* b = button.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, std::move(onClick));
    }
    Abilities::OnUseAbilityAction().Remove(this);
    Abilities::OnUseAbilityAction().Add(this, [this](Abilities* holder, int slot) { OnUseAbilityAction(holder, slot); });
}

void ControlPanelItem::UpdateItem(InGameAbilityData* ability) {
    // Null leaves the icon, the id and the overlay as they were.
    if (!ability) return;
    currAbilityId = ability->AbilityId;
    if (auto* icon = iconImage.get())
        if (auto sprite = SpriteManager::GetEntitySprite(ability->AbilityId)) icon->sprite = sprite->name;
    auto* overlay = cooldownShowable.get();
    if (ability->CurrentCooldown <= 0) {
        if (overlay) overlay->Hide(nullptr, kFade);
        return;
    }
    DrawCooldown(*ability);
    if (overlay) overlay->Show(nullptr, kFade);
}

void ControlPanelItem::DrawCooldown(const InGameAbilityData& ability) {
    if (auto* text = cooldownText.get()) text->text = std::to_string(ability.CurrentCooldown);
    if (auto* fill = cooldownFillImage.get()) {
        // With 3 turns left of 4 the fill goes to 0.75.
        const int full = ability.Cooldown();
        // A cooldown without a length counts as fully cooling rather than dividing by zero.
        const float amount = full > 0 ? static_cast<float>(ability.CurrentCooldown) / static_cast<float>(full) : 1.0f;
        // A fill still running from an earlier update would compete with the new one for the same
        // image.
        engine::Tweens::Kill(fill);
        engine::DOFillAmount(fill, amount, kFillDuration).SetEase(engine::Ease::Linear);
    }
}

// Hears uses by all holders, so it filters: a team 0 personage must be acting and the slot must be
// this button's. An ability that has no cooldown after use leaves the overlay alone.
void ControlPanelItem::OnUseAbilityAction(Abilities* holder, int slot) {
    auto* turns = InGameManager::TurnManager();
    auto* acting = turns ? turns->CurrPlayer() : nullptr;
    if (!holder || !acting || acting->TeamId != 0 || slot != currAbilityIndex) return;
    auto* ability = holder->GetAbilityByIndex(slot);
    if (!ability || ability->CurrentCooldown <= 0) return;
    if (auto* shown = holder->GetAbilityById(currAbilityId)) DrawCooldown(*shown);
    if (auto* overlay = cooldownShowable.get()) overlay->Show(nullptr, kFade);
}

void ControlPanelItem::SelectItem() {
    if (auto* mark = selectedImage.get()) mark->SetActive(true);
}

void ControlPanelItem::UnselectItem() {
    if (auto* mark = selectedImage.get()) mark->SetActive(false);
}

void ControlPanelItem::OnDestroy() {
    Abilities::OnUseAbilityAction().Remove(this);
    if (auto* b = button.get()) b->onClick.Remove(this);
}

}  // namespace qel
