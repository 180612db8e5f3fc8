/*
 * Answers which scene objects a quest points to, whether it can progress and how far it is. Each
 * question goes by the event's FirstName, first to a table of built-in functions and then to the
 * registered scene targets of that kind. Construction installs the wallet and upgrade functions
 * and hooks their game events, which are passed on to QuestManager as quest events; merges join in
 * when their installer is called.
 */
#include "progression/QuestTargets.h"

#include "core/wallet/Stock.h"
#include "inventory/InventoryManager.h"
#include "inventory/MergeManager.h"
#include "progression/QuestManager.h"
#include "progression/QuestTarget.h"
#include "progression/UpgradesManager.h"

#include <algorithm>

namespace qel {
namespace {
// The address of this constant is the subscription key, shared by all instances. Removing it
// before each add keeps one handler per event even if a second QuestTargets is built.
const int kHookTag = 0;
const void* HookKey() { return &kHookTag; }

const QuestEvents& EventsForComplete(const QuestData& q) {
    return q.OverrideQuestEventsForComplete ? q.QuestEventsForComplete : q.QuestEvents;
}
}  // namespace

QuestTargets::QuestTargets() {
    AddStockFunctions();
    AddPlayerUpgradeFunctions();
}

void QuestTargets::AddQuestTarget(QuestTarget* target) {
    if (!target) return;
    // The list is chosen by FirstName as it is now. RemoveQuestTarget searches under the same
    // name, so changing it while the target is listed would leave the raw pointer behind.
    auto& list = questTargets_[target->FirstName];
    if (std::find(list.begin(), list.end(), target) == list.end()) list.push_back(target);
}

void QuestTargets::RemoveQuestTarget(QuestTarget* target) {
    if (!target) return;
    auto it = questTargets_.find(target->FirstName);
    if (it == questTargets_.end()) return;
    auto& list = it->second;
    // An emptied list stays in the map, so the kind then yields an empty target list rather than
    // nullopt.
    list.erase(std::remove(list.begin(), list.end(), target), list.end());
}

bool QuestTargets::ContainsFunction(const QuestEvents& e) const { return questTargetFunctions_.count(e.FirstName) > 0; }

std::optional<QuestTargets::TargetList> QuestTargets::GetQuestTargets(const QuestData& q) const {
    const auto& e = q.QuestEvents;
    if (auto f = questTargetFunctions_.find(e.FirstName); f != questTargetFunctions_.end()) {
        // A kind such as "Stock" has functions but no way to name targets, which is reported as
        // nullopt.
        if (!f->second.targets) return std::nullopt;
        return f->second.targets(q);
    }
    auto it = questTargets_.find(e.FirstName);
    if (it == questTargets_.end()) return std::nullopt;
    // UniqueName wins over SecondName, and the chosen key may match either name of a target. With
    // UniqueName empty and SecondName "36", targets called "36" in either field are returned; "0"
    // returns the whole kind.
    const std::string& key = e.UniqueName.empty() ? e.SecondName : e.UniqueName;
    if (key == "0") return it->second;
    TargetList out;
    for (auto* t : it->second)
        if (t->SecondName == key || t->UniqueName == key) out.push_back(t);
    return out;
}

bool QuestTargets::CanComplete(const QuestData& q) const {
    if (auto f = questTargetFunctions_.find(q.QuestEvents.FirstName); f != questTargetFunctions_.end())
        return f->second.canProgress(q);
    auto targets = GetQuestTargets(q);
    // With no targets to ask, the quest is not held back. False needs at least one listed target
    // and none whose behaviour agrees.
    if (!targets || targets->empty()) return true;
    for (auto* t : *targets)
        if (auto* behaviour = t->GetQuestTarget(); behaviour && behaviour->CanComplete(q.QuestEvents.EventName))
            return true;
    return false;
}

int QuestTargets::GetValue(const QuestData& q) const {
    if (q.OverrideQuestEventsForComplete) {
        auto f = questTargetFunctions_.find(q.QuestEventsForComplete.FirstName);
        // With the override set, scene targets are not consulted: a completion kind without a
        // built-in function counts as 0.
        return f == questTargetFunctions_.end() ? 0 : f->second.value(q);
    }
    if (auto f = questTargetFunctions_.find(q.QuestEvents.FirstName); f != questTargetFunctions_.end())
        return f->second.value(q);
    auto targets = GetQuestTargets(q);
    if (!targets) return 0;
    int result = 0;
    for (auto* t : *targets) {
        auto* behaviour = t->GetQuestTarget();
        // Each value is cut to a whole number before it is combined, so two targets at 1.6 sum to
        // 2, not 3.
        const int v = behaviour ? static_cast<int>(behaviour->GetEventValue(q.QuestEvents.EventName)) : 0;
        if (q.CountingType == CountingType::Sum) {
            result += v;
        } else {
            // Outside Sum the best single target counts: values 2 and 5 give 5 here and 7 under
            // Sum. Starting from 0 means negative values cannot pull the result below 0.
            result = std::max(result, v);
        }
    }
    return result;
}

// Yields at most one building, the first match in registration order. A UniqueName on the quest
// replaces secondName as the criterion. When nothing matches, the list is empty but present,
// unlike the nullopt of an unknown kind.
std::optional<QuestTargets::TargetList> QuestTargets::FirstBuilding(const QuestData& q, const char* secondName) const {
    auto it = questTargets_.find("Building");
    if (it == questTargets_.end()) return TargetList{};
    for (auto* t : it->second) {
        const bool match =
            q.QuestEvents.UniqueName.empty() ? t->SecondName == secondName : t->UniqueName == q.QuestEvents.UniqueName;
        if (match) return TargetList{t};
    }
    return TargetList{};
}

void QuestTargets::AddStockFunctions() {
    Functions f;
    f.value = [](const QuestData& q) {
        const auto& e = EventsForComplete(q);
        // The wallet can answer for a "Collect" goal on one named resource. Other goals, such as
        // "Spend", read as 0 here and are reported through the events below.
        if (e.EventName != "Collect" || q.QuestEvents.SecondName == "0") return 0;
        return Stock::GetCount(QuestNumber(e.SecondName, "Stock resource"));
    };
    f.canProgress = [](const QuestData&) { return true; };
    questTargetFunctions_["Stock"] = std::move(f);
    Stock::OnAddResource().Remove(HookKey());
    Stock::OnAddResource().Add(HookKey(), [](int resource, int count) {
        // Gaining 5 of resource 3 arrives as the event "Stock", "3", "Collect" with count 5.
        QuestManager::Event("Stock", std::to_string(resource), "Collect", count, "");
    });
    Stock::OnTakeResource().Remove(HookKey());
    Stock::OnTakeResource().Add(HookKey(), [](int resource, int count) {
        QuestManager::Event("Stock", std::to_string(resource), "Spend", count, "");
    });
}

void QuestTargets::AddPlayerUpgradeFunctions() {
    Functions f;
    f.value = [](const QuestData& q) {
        const auto& e = EventsForComplete(q);
        if (e.EventName != "Upgrade" || q.QuestEvents.SecondName == "0") return 0;
        return UpgradesManager::GetLevel(QuestNumber(e.SecondName, "Upgrade characteristic"));
    };
    f.canProgress = [](const QuestData&) { return true; };
    // Capturing this is sound because the table is a member of the same object and copying is
    // deleted, so the function cannot end up in another instance.
    f.targets = [this](const QuestData& q) { return FirstBuilding(q, "36"); };
    questTargetFunctions_["PlayerUpgrade"] = std::move(f);
    UpgradesManager::OnUpgrade().Remove(HookKey());
    UpgradesManager::OnUpgrade().Add(HookKey(), [](int characteristic) {
        QuestManager::Event("PlayerUpgrade", std::to_string(characteristic), "Upgrade", 1, "");
    });
}

void QuestTargets::AddMergeFunctions() {
    Functions f;
    // There is no merge total to read back, so the value is 0 and each merge is reported as an
    // event with count 1.
    f.value = [](const QuestData&) { return 0; };
    f.canProgress = [](const QuestData&) { return true; };
    f.targets = [this](const QuestData& q) { return FirstBuilding(q, "2003"); };
    questTargetFunctions_["Merge"] = std::move(f);
    MergeManager::OnMergedOneItemData().Remove(HookKey());
    MergeManager::OnMergedOneItemData().Add(HookKey(), [](const MergedData& merged) {
        // The first of the merged items identifies the merge; an empty list falls back to unique
        // id 0.
        const int first = merged.MergedUniqueId.empty() ? 0 : merged.MergedUniqueId.front();
        QuestManager::Event("Merge", std::to_string(InventoryManager::GetInventoryItemId(first)), "Merge", 1, "");
    });
}

}  // namespace qel
