/*
 * Keeps the wallet as a map from resource id to count in one global state, loaded on first use and
 * written on the application's save event. The Cost, CostData and list overloads all narrow down
 * to the two id-and-count methods, which change the map first, then report to analytics, then
 * raise the add or take event. Handlers registered during setup turn both of those events into the
 * general update event, so listeners see a wallet that has already changed.
 */
#include "core/wallet/Stock.h"

#include "core/app/ApplicationLoader.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Statics.h"

#include <algorithm>
#include <limits>

namespace qel {
namespace {
struct StockState {
    bool initialized = false;
    std::map<int, int> resources;
    engine::Event<int, int> onAddResource;
    engine::Event<int, int> onTakeResource;
    engine::Event<> onUpdateStock;
};
// The entry point for outside calls. Setup code has to use S() instead, since it runs inside
// Initialization.
StockState& S() { return engine::Global<StockState>(); }

StockState& Ready() {
    Stock::Initialization();
    return S();
}

// Only the address matters: it gives the forwarding handlers a key by which they can be removed
// again.
int forwardTag;
const engine::HandlerKey kForwardKey{&forwardTag};

// Callers do the sum in 64 bits first, because an int sum could overflow before it reaches the
// clamp.
int ClampToInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

// Going through Ready registers the forwarding handlers before the caller can add its own.
engine::Event<int, int>& Stock::OnAddResource() { return Ready().onAddResource; }
engine::Event<int, int>& Stock::OnTakeResource() { return Ready().onTakeResource; }
engine::Event<>& Stock::OnUpdateStock() { return Ready().onUpdateStock; }

void Stock::Initialization() {
    auto& s = S();
    if (s.initialized) return;
    // Set before the loading below, so a nested call to Initialization returns at once instead of
    // loading again.
    s.initialized = true;
    LoadSave();
    // Removing before adding keeps a single registration, so one save event writes the wallet
    // once.
    ApplicationLoader::SaveEvent().Remove(&Stock::Save);
    ApplicationLoader::SaveEvent().Add(&Stock::Save);
    s.onAddResource.Remove(kForwardKey);
    s.onAddResource.Add(kForwardKey, [](int, int) { S().onUpdateStock.Invoke(); });
    s.onTakeResource.Remove(kForwardKey);
    s.onTakeResource.Add(kForwardKey, [](int, int) { S().onUpdateStock.Invoke(); });
}

void Stock::LoadSave() {
    auto save = SaveLoadDataManager::Load<StockSave>(SaveKey);
    // A saved but empty map counts as present, so a player with nothing left does not get the
    // starting entries again.
    if (save.Resources) {
        S().resources = std::move(*save.Resources);
    } else {
        // A fresh install; written with the next save event.
        S().resources = {{1042, 1}, {1044, 1}};
    }
}

void Stock::Save() {
    StockSave save;
    save.Resources = Ready().resources;
    SaveLoadDataManager::Save(SaveKey, save);
}

const std::map<int, int>& Stock::Resources() { return Ready().resources; }

int Stock::GetCount(int resourceType) {
    auto& r = Ready().resources;
    auto it = r.find(resourceType);
    return it == r.end() ? 0 : it->second;
}

bool Stock::Contains(int resourceType) { return Ready().resources.contains(resourceType); }

void Stock::Add(int resourceType, int count, AnalResType source, const std::string& ItemId, bool needEvent) {
    auto& s = Ready();
    // Counts are ints: a huge grant stops at the limit instead of wrapping to a debt.
    auto& held = s.resources[resourceType];
    // With 2147483000 held, adding 1000 gives 2147484000, which is stored as 2147483647. Analytics
    // and the event still get 1000. The entry is created at 0 if missing, so even adding 0 makes
    // Contains true.
    held = ClampToInt(static_cast<long long>(held) + count);
    if (source != AnalResType::None) ResourceAnalytic::AddEvent(resourceType, count, source, ItemId, false);
    if (needEvent) s.onAddResource.Invoke(resourceType, count);
}

void Stock::Take(int resourceType, int count, AnalResType source, const std::string& ItemId, bool needEvent) {
    auto& s = Ready();
    auto it = s.resources.find(resourceType);
    // Leaves before analytics and the event, so neither hears of a take from a missing entry.
    if (it == s.resources.end()) return;
    it->second = ClampToInt(static_cast<long long>(it->second) - count);
    // Holding 5 and taking 8 gives -3, stored as 0. The entry itself stays in the map.
    if (it->second < 0) it->second = 0;
    // The requested count, not what was actually there.
    if (source != AnalResType::None) ResourceAnalytic::AddEvent(resourceType, count, source, ItemId, true);
    if (needEvent) s.onTakeResource.Invoke(resourceType, count);
}

void Stock::Add(const Cost* cost, AnalResType source, const std::string& ItemId, bool needEvent) {
    if (!cost) return;
    // The inner call is told to raise no event, so the one below is the only one for this cost. It
    // may use S() directly because that call has already run the setup.
    Add(cost->ResourceType, cost->Count, source, ItemId, false);
    if (needEvent) S().onAddResource.Invoke(cost->ResourceType, cost->Count);
}
void Stock::Add(const Cost& cost, AnalResType source, const std::string& ItemId, bool needEvent) {
    Add(&cost, source, ItemId, needEvent);
}

void Stock::Take(const Cost* cost, AnalResType source, const std::string& ItemId, bool needEvent) {
    if (!cost) return;
    Take(cost->ResourceType, cost->Count, source, ItemId, false);
    if (needEvent) S().onTakeResource.Invoke(cost->ResourceType, cost->Count);
}
void Stock::Take(const Cost& cost, AnalResType source, const std::string& ItemId, bool needEvent) {
    Take(&cost, source, ItemId, needEvent);
}

void Stock::Add(const CostData* costData, AnalResType source, const std::string& ItemId, bool needEvent) {
    if (!costData) return;
    // A copy: a handler may change the list it was given.
    const auto list = costData->Cost;
    // Costs are applied one by one, each with its own event, so a handler for the first cost runs
    // before the second is added.
    for (const auto& c : list) Add(&c, source, ItemId, needEvent);
}
void Stock::Add(const CostData& costData, AnalResType source, const std::string& ItemId, bool needEvent) {
    Add(&costData, source, ItemId, needEvent);
}

void Stock::Take(const CostData* costData, AnalResType source, const std::string& ItemId, bool needEvent) {
    if (!costData) return;
    Take(&costData->Cost, source, ItemId, needEvent);
}
void Stock::Take(const CostData& costData, AnalResType source, const std::string& ItemId, bool needEvent) {
    Take(&costData, source, ItemId, needEvent);
}

void Stock::Take(const std::vector<Cost>* costList, AnalResType source, const std::string& ItemId, bool needEvent) {
    if (!costList) return;
    // Copied for the same reason as in the adding form: handlers run between the costs.
    const auto list = *costList;
    for (const auto& c : list) Take(&c, source, ItemId, needEvent);
}
void Stock::Take(const std::vector<Cost>& costList, AnalResType source, const std::string& ItemId, bool needEvent) {
    Take(&costList, source, ItemId, needEvent);
}

bool Stock::IsEnough(int resourceType, int count) {
    // Answered before the wallet is touched, so a cost with resource 0 passes whatever its count.
    if (resourceType == 0) return true;
    auto& r = Ready().resources;
    auto it = r.find(resourceType);
    // A missing entry is not enough even for a count of 0, unlike an entry that holds 0.
    return it != r.end() && it->second >= count;
}

bool Stock::IsEnough(const Cost* cost) { return cost && IsEnough(cost->ResourceType, cost->Count); }
bool Stock::IsEnough(const Cost& cost) { return IsEnough(&cost); }

bool Stock::IsEnough(const std::vector<Cost>* costList) {
    if (!costList) return false;
    for (const auto& c : *costList)
        if (!IsEnough(&c)) return false;
    return true;
}
bool Stock::IsEnough(const std::vector<Cost>& costList) { return IsEnough(&costList); }

bool Stock::IsEnough(const CostData* costData) { return costData && IsEnough(&costData->Cost); }
bool Stock::IsEnough(const CostData& costData) { return IsEnough(&costData); }

}  // namespace qel
