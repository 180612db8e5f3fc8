/*
 * Assigns cards to open buildings and keeps each card with its building. Init empties the cards;
 * each UpdateItems refreshes those in use and gives free ones to newly opened buildings. The map
 * from id to card is the shared state: its size is both the number of cards in use and the
 * position of the next free one. A click on a card passes its building id to the upgrades window.
 */
#include "progression/windows/BuildingsWindowContent.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/UI.h"
#include "progression/buildings/BuildingsUpgradeSaveManager.h"
#include "progression/windows/BuildingUpgradesWindow.h"
#include "progression/windows/BuildingsWindowContentItem.h"
#include "ui/windows/WindowManager.h"

#include <fmt/format.h>

#include <functional>

namespace qel {
namespace {
// Depth first, so cards are handed out in hierarchy order.
void Collect(engine::Transform* t, std::vector<engine::Ref<BuildingsWindowContentItem>>& out) {
    for (auto* child : t->children()) {
        if (auto* item = child->gameObject()->GetComponent<BuildingsWindowContentItem>()) out.emplace_back(item);
        Collect(child, out);
    }
}
}  // namespace

void BuildingsWindowContent::Init() {
    if (viewItems.empty()) Collect(transform(), viewItems);
    items_.clear();
    for (auto& card : viewItems)
        if (auto* c = card.get()) c->UpdateItemToEmpty();
}

void BuildingsWindowContent::UpdateItems() {
    // Runs before the early return below, since resources and upgrade dots can change while the
    // list of open buildings stays the same.
    for (auto& [id, card] : items_) {
        if (auto* c = card.get()) {
            c->UpdateResourceCount();
            c->UpdateCanUpgradeBuilding();
        }
    }
    const auto open = BuildingsUpgradeSaveManager::GetUnlockedBuildings();
    // Equal sizes are taken to mean nothing new, which relies on an opened building staying open;
    // no card is released here.
    if (open.size() == items_.size()) return;
    for (int id : open) {
        if (items_.count(id)) continue;
        // The next free card: a building opened later can stand earlier in the open list,
        // and must not take a card another building already holds.
        const std::size_t next = items_.size();
        if (next >= viewItems.size() || !viewItems[next]) {
            engine::Log::Error("[BuildingsWindowContent] => UpdateItems. no card left for building {0}", id);
            continue;
        }
        auto* card = viewItems[next].get();
        card->Init(id, [this](int clicked) { OnItemButtonClick(clicked); }, contentRarityColor.get());
        // Recording the card raises the map's size, which moves the next free position on by one.
        // With two cards in use, the third building gets viewItems[2].
        items_[id] = card;
    }
    UpdateCountText();
}

void BuildingsWindowContent::UpdateCountText() {
    // Counts the cards handed out, so a building that found no card is not included.
    if (auto* t = countText.get()) t->text = fmt::format("{0}/{1}", items_.size(), AllBuildingsCount);
}

void BuildingsWindowContent::OnItemButtonClick(int id) {
    if (auto* window = WindowManager::GetWindow<BuildingUpgradesWindow>(WindowType::BuildingUpgradesWindow))
        window->OpenWindowData(id);
}

}  // namespace qel
