/*
 * Keeps a global map of markers and decides which of them may be shown. CreateItem and DestroyItem
 * change the map and then rank what is left through UpdateAllItems; the ranking is not redone as
 * distances change between those calls. The frame event drives UpdatePositions, which lets the
 * markers place themselves. Setup must have run before the panel or the data record is used, so
 * the entry points that need them call it first.
 */
#include "battle/markers/TargetLocationManager.h"

#include "battle/markers/TargetLocationItem.h"
#include "battle/markers/TargetLocationPanel.h"
#include "core/data/EntitiesDataManager.h"
#include "core/delay/DelayCallManager.h"
#include "core/frame/FrameUpdateEvent.h"
#include "core/pool/PrefabsManager.h"
#include "core/quality/GraphicsSettings.h"
#include "engine/Find.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Transform.h"
#include "ui/styles/WindowColors.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace qel {
namespace {
// Its address serves as the handler key for both subscriptions; the value is not read.
const int kTag = 0;

struct MarkerState {
    bool setUp = false;
    engine::Ref<TargetLocationPanel> panel;
    // Keyed by id; walked in id order, so every run moves them alike.
    std::map<std::string, engine::Ref<TargetLocationItem>> items;
    std::shared_ptr<const TargetLocationDataManager> data;
};
MarkerState& S() { return engine::Global<MarkerState>(); }
}  // namespace

void TargetLocationManager::Setup() {
    auto& s = S();
    // The panel lives on the level's HUD: look again while it is missing.
    if (!s.panel) s.panel = engine::Find::ObjectOfType<TargetLocationPanel>(true);
    if (s.setUp) return;
    // From here on the work is done once. A missing data record is therefore logged a single time,
    // and CreateItem then spawns nothing.
    s.setUp = true;
    s.data = EntitiesDataManager::GetManagerData<TargetLocationDataManager>();
    if (!s.data) engine::Log::Error("[TargetLocationManager] => no TargetLocationDataManager record");
    FrameUpdateEvent::OnUpdate.Remove(&kTag);
    FrameUpdateEvent::OnUpdate.Add(&kTag, [] { UpdatePositions(); });
    GraphicsSettings::OnGraphicsSettingChange().Remove(&kTag);
    GraphicsSettings::OnGraphicsSettingChange().Add(&kTag, [] { OnGraphicsSettingChange(); });
    if (auto* panel = s.panel.get()) panel->Show();
}

void TargetLocationManager::CreateItem(const std::string& id, TargetLocationType type, engine::GameObject* target) {
    Setup();
    auto& s = S();
    auto it = s.items.find(id);
    // An entry whose marker has been destroyed elsewhere counts as absent: a new marker is spawned
    // and takes over the id. A live one keeps its type and look and gets just the target.
    if (it != s.items.end() && it->second) {
        it->second->SetTargetObject(target);
    } else {
        if (!s.data) return;
        auto* panel = s.panel.get();
        auto* spawned = PrefabsManager::Instantiate(s.data->PrefabComponent, panel ? panel->transform() : nullptr);
        auto* item = spawned ? spawned->GetComponent<TargetLocationItem>() : nullptr;
        if (!item) {
            engine::Log::Error("[TargetLocationManager] => CreateItem. template {} has no marker", s.data->PrefabComponent);
            return;
        }
        spawned->gameObject()->SetActive(true);
        s.items[id] = item;
        TargetLocationData look;
        // A type without a record keeps the default look instead of failing.
        if (auto d = s.data->Datas.find(type); d != s.data->Datas.end()) look = d->second;
        item->Init(id, type, look.Icon, target, ToEngineColor(look.IconColor), ToEngineColor(look.BorderColor));
    }
    // Needed for an existing id as well, since a new target changes the distance it is ranked by.
    UpdateAllItems();
}

void TargetLocationManager::DestroyItem(const std::string& id) {
    auto& s = S();
    auto it = s.items.find(id);
    if (it == s.items.end()) return;
    // The entry goes even when its marker is already gone. Ranking again afterwards lets a waiting
    // marker move up into the freed place.
    if (auto* item = it->second.get()) PrefabsManager::Destroy(item->gameObject());
    s.items.erase(it);
    UpdateAllItems();
}

TargetLocationItem* TargetLocationManager::GetItem(const std::string& id) {
    auto it = S().items.find(id);
    // Null means either an unknown id or an entry whose marker no longer exists.
    return it == S().items.end() ? nullptr : it->second.get();
}

// Counts entries, including those whose marker was destroyed without DestroyItem.
int TargetLocationManager::Count() { return static_cast<int>(S().items.size()); }

void TargetLocationManager::ShowPanel() {
    Setup();
    if (auto* panel = S().panel.get()) panel->Show();
}

void TargetLocationManager::HidePanel() {
    Setup();
    if (auto* panel = S().panel.get()) panel->Hide();
}

void TargetLocationManager::UpdateAllItems() {
    // Distances are read once before sorting, so the comparison sees fixed values and GetDistance
    // logs at most once per marker in a ranking.
    struct Entry {
        TargetLocationItem* item;
        int kind;
        float distance;
    };
    std::vector<Entry> order;
    for (auto& [id, ref] : S().items)
        if (auto* item = ref.get())
            order.push_back({item, static_cast<int>(item->TargetLocationType), item->GetDistance()});
    // Entries of (kind 1, 3 units), (kind 0, 40) and (kind 0, 12) come out as 0/12, 0/40, 1/3. The
    // stable sort leaves equal entries in id order, so ties do not swap between runs.
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.distance < b.distance;
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        // With seven live markers, indexes 0 to 4 become active and 5 and 6 are turned off.
        if (static_cast<int>(i) < LimitItems)
            order[i].item->SetActive();
        else
            order[i].item->SetUnactive();
    }
}

void TargetLocationManager::UpdatePositions() {
    for (auto& [id, ref] : S().items)
        if (auto* item = ref.get()) item->UpdatePosition();
}

void TargetLocationManager::OnGraphicsSettingChange() {
    // The screen may change size with the setting; give it a second.
    for (auto& [id, ref] : S().items) {
        // The delayed call holds its own Ref because the map entry may be erased before the second
        // is over.
        engine::Ref<TargetLocationItem> item = ref;
        DelayCallManager::DelayCall(
            [item] {
                if (auto* i = item.get()) i->SetupPositions();
            },
            1.0f);
    }
}

}  // namespace qel
