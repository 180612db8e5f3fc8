/*
 * Keeps two maps in step: the stats by id, each holding its boosts per source, and the registry of
 * sources with the ids each one boosts. Calls that read or change stats run Initialization first,
 * which files the unit entity's own list as the default source; the NoInit helpers assume that
 * this has been done. Adding writes both maps, while removing takes the source out of the registry
 * and uses its ids to find the stats to recompute. Listeners are handed ids, not values.
 */
#include "combat/stats/Characteristics.h"

#include "core/data/EntitiesDataManager.h"
#include "core/registry/IDComponent.h"
#include "engine/Log.h"

#include <algorithm>

namespace qel {
namespace {

CharacteristicInfo InfoOf(int id) {
    // An id without an entity, or without the record, gets the all-zero record.
    auto entity = EntitiesDataManager::GetEntityIgnoreMissing(id);
    if (!entity) return CharacteristicInfo{};
    return EntityDataExtension::GetComponent<CharacteristicInfo>(entity.get());
}

}  // namespace

const std::vector<CharacteristicBoostValue>* Characteristics::EntityBoosts() const {
    // The result is cached from a const method, hence the cast. The flag is set before the search,
    // so a unit without a list logs its error once and answers null from then on.
    auto* self = const_cast<Characteristics*>(this);
    if (!entityLooked_) {
        self->entityLooked_ = true;
        const int id = SceneObjectIDComponentExtension::GetID(gameObject());
        if (EntitiesDataManager::GetEntity(id))
            self->entityBoosts_ = EntitiesDataManager::GetComponent<CharacteristicBoostList>(id);
        if (!entityBoosts_) engine::Log::Error("[Characteristics] => entity {} has no CharacteristicBoostList", id);
    }
    return entityBoosts_ ? &entityBoosts_->Boosts : nullptr;
}

void Characteristics::Initialization() {
    if (isInitialized_) return;
    // Set first, so the nested calls of the default source do not initialise again.
    isInitialized_ = true;
    AddBoostNoInit(DEFAULT_SOURCE_ID, EntityBoosts(), true);
}

float Characteristics::GetCharacteristic(int id) {
    Initialization();
    auto it = characteristics_.find(id);
    return it == characteristics_.end() ? 0.0f : it->second.Value();
}

std::map<int, float> Characteristics::GetAllCharacteristics() {
    Initialization();
    std::map<int, float> out;
    for (const auto& [id, value] : characteristics_) out[id] = value.Value();
    return out;
}

bool Characteristics::IsContainsBoost(const std::string& sourceId) {
    Initialization();
    return cachedCharacteristicToSourceId_.count(sourceId) != 0;
}

void Characteristics::AddBoost(const std::string& sourceId, const std::vector<CharacteristicBoostValue>* boosts,
                               bool needEvent) {
    Initialization();
    AddBoostNoInit(sourceId, boosts, needEvent);
}

void Characteristics::AddBoostNoInit(const std::string& sourceId, const std::vector<CharacteristicBoostValue>* boosts,
                                     bool needEvent) {
    if (cachedCharacteristicToSourceId_.count(sourceId)) {
        engine::Log::Error("SourceId already exists : {}", sourceId);
        return;
    }
    // The registry entry is made before the list is looked at, so a source with a null or empty
    // list still counts as present and can be updated or removed later.
    auto& ids = cachedCharacteristicToSourceId_[sourceId];
    if (boosts) {
        for (const auto& boost : *boosts) {
            auto it = characteristics_.find(boost.CharacteristicID);
            // A stat is created by its first boost and stays in the map after its last source has
            // gone.
            if (it == characteristics_.end())
                it = characteristics_
                         .emplace(boost.CharacteristicID,
                                  CharacteristicValue(InfoOf(boost.CharacteristicID), boost.CharacteristicID))
                         .first;
            it->second.AddBoost(sourceId, boost);
            // Recorded for each entry of the list, even if the stat refused it: a list naming stat
            // 3 twice leaves 3, 3 here, with only the first boost in force.
            ids.push_back(boost.CharacteristicID);
        }
    }
    // Sent as a copy, because a listener may remove this very source and so destroy the vector
    // that ids refers to.
    if (needEvent) Raise(std::vector<int>(ids));
}

std::vector<int> Characteristics::RemoveBoostNoInit(const std::string& sourceId) {
    // The caller must have checked that the source is registered: for an unknown one extract gives
    // an empty node, on which mapped() is undefined.
    auto node = cachedCharacteristicToSourceId_.extract(sourceId);
    std::vector<int> ids = std::move(node.mapped());
    for (int id : ids) {
        auto it = characteristics_.find(id);
        // A list naming one id twice holds one boost; the second removal finds none.
        if (it != characteristics_.end() && it->second.HasSource(sourceId)) it->second.RemoveBoost(sourceId);
    }
    return ids;
}

void Characteristics::RemoveBoost(const std::string& sourceId, bool needEvent) {
    Initialization();
    if (!cachedCharacteristicToSourceId_.count(sourceId)) {
        engine::Log::Error("SourceId does not exists : {}", sourceId);
        return;
    }
    auto ids = RemoveBoostNoInit(sourceId);
    if (needEvent) Raise(ids);
}

void Characteristics::UpdateBoost(const std::string& sourceId, const std::vector<CharacteristicBoostValue>& boosts) {
    Initialization();
    if (!cachedCharacteristicToSourceId_.count(sourceId)) {
        engine::Log::Error("SourceId does not exists : {}", sourceId);
        return;
    }
    // The old boosts must go first, since AddBoostNoInit refuses a source that is still
    // registered. It is called without an event, so listeners hear of the exchange once, when both
    // halves are done.
    auto old = RemoveBoostNoInit(sourceId);
    AddBoostNoInit(sourceId, &boosts, false);
    // Old ids 1, 3 and new ids 3, 73 are reported as 3, 73, 1.
    std::vector<int> report = cachedCharacteristicToSourceId_[sourceId];
    for (int id : old)
        if (std::find(report.begin(), report.end(), id) == report.end()) report.push_back(id);
    Raise(report);
}

void Characteristics::Raise(const std::vector<int>& ids) {
    if (OnUpdate.Empty()) return;
    OnUpdate.Invoke(ids);
}

}  // namespace qel
