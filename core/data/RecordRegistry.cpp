/*
 * Holds one table of record types per base class and uses it to turn JSON into records and back.
 * The table is built on first use from the built-in lists, and later additions go through the same
 * Add. Reading goes from the "type" member to the entry by name, writing goes from the object's
 * runtime type to the entry by type, and both then call the functions stored in that entry. The
 * public functions at the end are thin wrappers that fix the base class.
 */
#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "core/data/ComponentRecords.h"
#include "core/data/ManagerRecords.h"
#include "core/data/RecordCheck.h"
#include "core/data/RecordCodec.h"
#include "core/data/RecordRegistration.h"
#include "engine/Log.h"

namespace qel {
namespace {

// The type's own spelling becomes its registered name, so renaming a built-in C++ type also
// changes the "type" value that data assets must use.
#define QEL_COMPONENT(T) RecordInfoOf<IEComponentData, T>(#T)
#define QEL_MANAGER(T) RecordInfoOf<IEManagerData, T>(#T)

// The pointer argument is never read; its type alone lets Registry pick the list that belongs to
// its Base.
std::vector<RecordTypeInfo<IEComponentData>> BuiltIns(IEComponentData*) {
    return {
        QEL_COMPONENT(Cost), QEL_COMPONENT(CostList),
        QEL_COMPONENT(CharacteristicBoostValue), QEL_COMPONENT(CharacteristicBoostList),
        QEL_COMPONENT(CharacteristicInfo), QEL_COMPONENT(SpellData), QEL_COMPONENT(ViewEffectData),
        QEL_COMPONENT(ModificatorsDataList), QEL_COMPONENT(EquipmentTypeComponent),
        QEL_COMPONENT(RarityTypeComponent), QEL_COMPONENT(WeaponTypeDataComponent),
        QEL_COMPONENT(WeaponInfoDataComponent), QEL_COMPONENT(EquipmentInfoDataComponent),
        QEL_COMPONENT(EquipmentInfoMainDataComponent), QEL_COMPONENT(MergeDataComponent),
        QEL_COMPONENT(MergeUniqueItemComponent), QEL_COMPONENT(StockInventoryComponent),
        QEL_COMPONENT(PersonageComponentData), QEL_COMPONENT(AbilityComponentData),
        QEL_COMPONENT(AutoAttackDamageComponent), QEL_COMPONENT(AutoAttackSpellComponent),
        QEL_COMPONENT(SpellsList), QEL_COMPONENT(PrefabData), QEL_COMPONENT(ShellComponentData),
        QEL_COMPONENT(BuildingDataComponent), QEL_COMPONENT(LocationLevelDataComponent),
        QEL_COMPONENT(LocationViewDataComponent), QEL_COMPONENT(QuestData), QEL_COMPONENT(TestSaveSettings),
    };
}

std::vector<RecordTypeInfo<IEManagerData>> BuiltIns(IEManagerData*) {
    return {
        QEL_MANAGER(SoundData), QEL_MANAGER(PrefabsManagerData), QEL_MANAGER(LocalesDataManager),
        QEL_MANAGER(ExplosionDataManager), QEL_MANAGER(ProjectilesData), QEL_MANAGER(TargetLocationDataManager),
        QEL_MANAGER(EquipmentRarityDataManager), QEL_MANAGER(MatchmakingManagerData),
        QEL_MANAGER(QuestManagerData), QEL_MANAGER(OneOfTreeRewardManagerData), QEL_MANAGER(RankDataManager),
        QEL_MANAGER(PlayerUpgradeManageData), QEL_MANAGER(WindowsViewDataManager),
        QEL_MANAGER(GameNotificationsManagerData), QEL_MANAGER(ShopWindowDataManager),
        QEL_MANAGER(SpecialOfferDataManager), QEL_MANAGER(TestManagerData), QEL_MANAGER(ViewGameSettingsDataManager),
    };
}

#undef QEL_COMPONENT
#undef QEL_MANAGER

// Record types are fixed for the run, like the types themselves, so this is plain
// static data rather than resettable state.
template <class Base>
struct Registry {
    std::vector<RecordTypeInfo<Base>> all;
    // Both maps hold positions in the vector rather than pointers, because growth moves the
    // entries. For the same reason a pointer returned by Find or a reference into All must not be
    // kept across an Add.
    std::unordered_map<std::string, size_t> byName;
    std::unordered_map<std::type_index, size_t> byType;

    Registry() {
        // Calls its own Add directly; going through R() would re-enter the static that is still
        // being constructed.
        for (auto& info : BuiltIns(static_cast<Base*>(nullptr))) Add(std::move(info));
    }
    void Add(RecordTypeInfo<Base> info) {
        // A clash on either key drops the whole entry without a message, so each stored record
        // stays reachable by both its name and its type.
        if (byName.count(info.name) || byType.count(info.type)) return;
        // The size before the push is the new entry's position: 0 for the first, 1 for the second.
        // The move comes last because the lines above still read info.
        byName.emplace(info.name, all.size());
        byType.emplace(info.type, all.size());
        all.push_back(std::move(info));
    }
};

// The first call builds the table with its built-ins, even when that call is an Add, so a built-in
// wins over a later record of the same name or type.
template <class Base>
Registry<Base>& R() {
    static Registry<Base> r;
    return r;
}

template <class Base>
std::shared_ptr<Base> ReadRecord(const nlohmann::json& j) {
    // A missing or non-string type member and an unknown name all end in null as well, and none of
    // them is logged here.
    if (!j.is_object()) return nullptr;
    auto it = j.find(kRecordTypeMember);
    if (it == j.end() || !it->is_string()) return nullptr;
    const auto* info = RecordRegistry<Base>::Find(it->template get<std::string>());
    return info ? info->read(j) : nullptr;
}

template <class Base>
nlohmann::json WriteRecord(const Base* record) {
    if (!record) return nullptr;
    // The lookup uses the type of the object itself, not Base, so a class derived from a
    // registered one needs its own registration.
    const auto* info = RecordRegistry<Base>::Find(std::type_index(typeid(*record)));
    if (!info) {
        engine::Log::Error("[RecordCodec] => Unregistered record type {}", typeid(*record).name());
        return nullptr;
    }
    nlohmann::json j = info->write(*record);
    // Set after the fields are written, so the registered name wins over a field that is also
    // called "type".
    j[kRecordTypeMember] = info->name;
    return j;
}

}  // namespace

template <class Base>
const RecordTypeInfo<Base>* RecordRegistry<Base>::Find(std::string_view name) {
    auto& r = R<Base>();
    // The map is keyed by std::string and has no lookup by view, hence the temporary copy.
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : &r.all[it->second];
}

template <class Base>
const RecordTypeInfo<Base>* RecordRegistry<Base>::Find(std::type_index type) {
    auto& r = R<Base>();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : &r.all[it->second];
}

template <class Base>
const std::vector<RecordTypeInfo<Base>>& RecordRegistry<Base>::All() {
    return R<Base>().all;
}

template <class Base>
void RecordRegistry<Base>::Add(RecordTypeInfo<Base> info) {
    R<Base>().Add(std::move(info));
}

// The member definitions are visible only in this source file, so other files link against these
// two instantiations; a new Base needs its own line here.
template class RecordRegistry<IEComponentData>;
template class RecordRegistry<IEManagerData>;

std::shared_ptr<IEComponentData> ReadComponent(const nlohmann::json& j) { return ReadRecord<IEComponentData>(j); }
std::shared_ptr<IEManagerData> ReadManagerData(const nlohmann::json& j) { return ReadRecord<IEManagerData>(j); }
nlohmann::json WriteComponent(const IEComponentData* record) { return WriteRecord(record); }
nlohmann::json WriteManagerData(const IEManagerData* record) { return WriteRecord(record); }

std::string ComponentTypeName(const IEComponentData& record) {
    const auto* info = ComponentRegistry::Find(std::type_index(typeid(record)));
    return info ? info->name : std::string();
}

std::string ManagerTypeName(const IEManagerData& record) {
    const auto* info = ManagerRegistry::Find(std::type_index(typeid(record)));
    return info ? info->name : std::string();
}

}  // namespace qel
