#pragma once
// A unit's stats by characteristic id, each computed from boosts filed under the source id
// of whatever granted them (its own entity, the power multiplier, items, effects), so a
// source can be withdrawn again exactly. Health, mana, damage sources and movement read
// their numbers here; OnUpdate tells listeners which ids a source change touched.
#include "combat/stats/CharacteristicValue.h"
#include "core/data/CombatRecords.h"
#include "engine/Event.h"
#include "engine/Object.h"

#include <map>
#include <string>
#include <vector>

namespace qel {

class Characteristics : public engine::Component {
public:
    static constexpr const char* DEFAULT_SOURCE_ID = "DefaultCharacteristics";

    // 0 when the unit has no stat of that id. Every public call first adds the unit
    // entity's own boosts (once), which raises OnUpdate with their ids.
    float GetCharacteristic(int id);
    std::map<int, float> GetAllCharacteristics();

    // A null list registers the source with no ids.
    void AddBoost(const std::string& sourceId, const std::vector<CharacteristicBoostValue>* boosts, bool needEvent);
    void AddBoost(const std::string& sourceId, const std::vector<CharacteristicBoostValue>& boosts, bool needEvent) {
        AddBoost(sourceId, &boosts, needEvent);
    }
    void RemoveBoost(const std::string& sourceId, bool needEvent);
    // Replaces a registered source's boosts; listeners hear the new ids followed by the ids
    // only the old list had, so a stat the source left is reported too.
    void UpdateBoost(const std::string& sourceId, const std::vector<CharacteristicBoostValue>& boosts);
    bool IsContainsBoost(const std::string& sourceId);

    engine::Event<const std::vector<int>&> OnUpdate;
    bool IsInitialized() const { return isInitialized_; }

    // The unit entity's boost list (through its IDComponent); none when it has none.
    const std::vector<CharacteristicBoostValue>* EntityBoosts() const;

private:
    void Initialization();
    void AddBoostNoInit(const std::string& sourceId, const std::vector<CharacteristicBoostValue>* boosts,
                        bool needEvent);
    std::vector<int> RemoveBoostNoInit(const std::string& sourceId);
    void Raise(const std::vector<int>& ids);

    bool isInitialized_ = false;
    std::map<int, CharacteristicValue> characteristics_;
    // The registry of sources: each with the ids it boosts, in its list's order.
    std::map<std::string, std::vector<int>> cachedCharacteristicToSourceId_;
    std::shared_ptr<const CharacteristicBoostList> entityBoosts_;
    bool entityLooked_ = false;
};

}  // namespace qel
