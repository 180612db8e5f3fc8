/*
 * Fills one stat row and routes its clicks. The full UpdateItem sets each part of the row and puts
 * it back to its normal look, the shorter overloads change just the parts they are given, and
 * UpdateRarityOpenItem then swaps the amount for a rarity name. Clicks from the three Init forms
 * pass through Bind, which keeps one listener per row on the button until OnDestroy takes it off.
 */
#include "inventory/windows/CharacteristicItem.h"

#include "core/locale/LocalesManager.h"
#include "core/text/TextFormater.h"
#include "engine/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "ui/styles/WindowColors.h"
#include "ui/styles/WindowViewManager.h"

#include <boost/describe/enum_to_string.hpp>

namespace qel {

// For example, 12.5 with both flags set gives "+12.5%", and 3 with neither gives "3".
std::string CharacteristicItem::CountText(float count, bool percent, bool plus) {
    return std::string(plus ? "+" : "") + engine::Format::OptionalDigits(count, 2) + (percent ? "%" : "");
}

void CharacteristicItem::UpdateItem(int id, const std::string& title, float count, const std::optional<Sprite>& sprite,
                                    bool percent, bool countFormatPlus) {
    CurrId = id;
    if (auto* t = nameText.get()) t->text = title;
    if (auto* t = countText.get()) {
        t->text = CountText(count, percent, countFormatPlus);
        t->color = engine::Color::White();
        // A reused row may come from UpdateRarityOpenItem, which disables this text; without this
        // the amount would stay hidden. The alpha and the rarity badge below are reset for the
        // same reason.
        t->setEnabled(true);
    }
    if (auto* i = iconImage.get()) i->sprite = sprite ? sprite->name : std::string();
    if (auto* g = showable.get()) g->alpha = 1;
    if (auto* r = rarityShowable.get()) r->SetActive(false);
}

// Must run after the full UpdateItem, which would enable the amount again. When the rarity has no
// style the text keeps its earlier colour.
void CharacteristicItem::UpdateRarityOpenItem(RarityType rarity) {
    if (auto* t = countText.get()) t->setEnabled(false);
    if (auto* t = rarityText.get()) {
        const char* name = boost::describe::enum_to_string(rarity, "");
        t->text = name;
        if (const auto* colors = WindowViewManager::GetUnitRarityColor(rarity)) t->color = ToEngineColor(colors->Glow);
    }
}

void CharacteristicItem::UpdateItem(float count, const std::optional<Sprite>& sprite) {
    if (auto* t = countText.get()) t->text = TextFormater::CountTextToThousand(count);
    if (auto* i = iconImage.get()) i->sprite = sprite ? sprite->name : std::string();
}

void CharacteristicItem::UpdateItem(float count) {
    if (auto* t = countText.get()) t->text = engine::Format::ShortestDigits(count, 9);
}

void CharacteristicItem::UpdateItem(const CharacteristicBoostValue& boostValue) {
    CurrId = boostValue.CharacteristicID;
    if (auto* i = iconImage.get()) {
        auto sprite = SpriteManager::GetEntitySprite(boostValue.CharacteristicID);
        i->sprite = sprite ? sprite->name : std::string();
    }
    if (auto* t = nameText.get()) t->text = LocalesManager::LocaleNameEntity(boostValue.CharacteristicID).value_or("");
    UpdateItem(boostValue.Value);
}

void CharacteristicItem::PlayBumpAnim() {
    auto* t = countText.get();
    if (!t) return;
    auto* tr = t->transform();
    // The punch swings around the scale it starts from, so a bump that interrupts another must
    // first return to 1 or the text would settle at a wrong size.
    tr->setLocalScale({1, 1, 1});
    engine::DOPunchScale(tr, {0.2f, 0.2f, 0.2f}, 0.2f, 10, 1);
}

void CharacteristicItem::Bind(std::function<void()> action) {
    auto* b = button.get();
    if (!b) return;
    // Listeners are keyed by this, so calling Init again replaces the old action instead of
    // stacking a second one.
    b->onClick.Remove(this);
    b->onClick.Add(this, std::move(action));
}

void CharacteristicItem::Init(std::function<void(int)> onButtonClick) {
    Bind([this, onButtonClick] {
        // CurrId is read at the click, so a row refilled with another stat reports the new id
        // without a new Init.
        if (onButtonClick) onButtonClick(CurrId);
    });
}

void CharacteristicItem::Init(std::function<void(CharacteristicItem*, const std::string&)> onButtonClick,
                              const std::string& text) {
    Bind([this, onButtonClick, text] {
        if (onButtonClick) onButtonClick(this, text);
    });
}

void CharacteristicItem::Init(std::function<void(CharacteristicItem*)> onButtonClick) {
    Bind([this, onButtonClick] {
        if (onButtonClick) onButtonClick(this);
    });
}

void CharacteristicItem::OnDestroy() {
    if (auto* b = button.get()) b->onClick.Remove(this);
}

}  // namespace qel
