#pragma once
// JSON of polymorphic records. A component or manager record in a data asset is an
// object whose "type" member names its record type; the other members are its fields.
// Record types are looked up by that name in the registries below.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/data/DataTypes.h"
#include "core/serialization/JsonCodec.h"

namespace qel {

// Name of the member that carries a polymorphic record's type.
inline constexpr const char* kRecordTypeMember = "type";

// One problem found while checking a record's members against its declared fields.
struct FieldProblem {
    std::string path;  // e.g. "Entity.Components[2].Bosts"
    std::string text;
};
using FieldProblems = std::vector<FieldProblem>;

template <class Base>
struct RecordTypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    int componentId = 0;  // ComponentIdAttribute; 0 when the type carries none
    std::vector<std::type_index> syncComponents;  // ComponentSyncComponentsAttribute
    std::function<std::shared_ptr<Base>(const nlohmann::json&)> read;   // fields only, no type member
    std::function<nlohmann::json(const Base&)> write;                   // fields only
    std::function<std::shared_ptr<Base>(const Base&)> clone;
    std::function<void(const nlohmann::json&, const std::string&, FieldProblems&)> check;
};

// Registry of the record types that may stand behind a Base pointer in the data.
template <class Base>
class RecordRegistry {
public:
    static const RecordTypeInfo<Base>* Find(std::string_view name);
    static const RecordTypeInfo<Base>* Find(std::type_index type);
    static const std::vector<RecordTypeInfo<Base>>& All();
    static void Add(RecordTypeInfo<Base> info);
};

using ComponentRegistry = RecordRegistry<IEComponentData>;
using ManagerRegistry = RecordRegistry<IEManagerData>;

// Reads a polymorphic record; nothing for null, a non-object, or an unknown type.
std::shared_ptr<IEComponentData> ReadComponent(const nlohmann::json& j);
std::shared_ptr<IEManagerData> ReadManagerData(const nlohmann::json& j);
// Writes the record with its type member; null for nothing or an unregistered type.
nlohmann::json WriteComponent(const IEComponentData* record);
nlohmann::json WriteManagerData(const IEManagerData* record);

// The registered name of a record's concrete type, or "" when unregistered.
std::string ComponentTypeName(const IEComponentData& record);
std::string ManagerTypeName(const IEManagerData& record);

}  // namespace qel

namespace qel::json {

template <>
struct Codec<std::shared_ptr<IEComponentData>> {
    static nlohmann::json Write(const std::shared_ptr<IEComponentData>& v) { return WriteComponent(v.get()); }
    // An unknown or empty entry reads as nothing; the list around it still loads.
    static bool Read(const nlohmann::json& j, std::shared_ptr<IEComponentData>& v) {
        v = ReadComponent(j);
        return true;
    }
};

template <>
struct Codec<std::shared_ptr<IEManagerData>> {
    static nlohmann::json Write(const std::shared_ptr<IEManagerData>& v) { return WriteManagerData(v.get()); }
    static bool Read(const nlohmann::json& j, std::shared_ptr<IEManagerData>& v) {
        v = ReadManagerData(j);
        return true;
    }
};

}  // namespace qel::json
