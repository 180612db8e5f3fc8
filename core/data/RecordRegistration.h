#pragma once
// How a record type joins the registry. The records of core/data are built in; a subsystem's
// own record lives in `<subsystem>/data/` and is added from its subsystem's record
// registration, which the start-up runs before any data asset loads.
#include "core/data/RecordCheck.h"
#include "core/data/RecordCodec.h"

#include <memory>
#include <tuple>
#include <typeindex>
#include <vector>

namespace qel {

namespace record_detail {
template <class... Ts>
std::vector<std::type_index> TypeList(std::tuple<Ts...>*) {
    return {std::type_index(typeid(Ts))...};
}
}  // namespace record_detail

// Everything the registry needs of a described record type T behind a Base pointer.
template <class Base, class T>
RecordTypeInfo<Base> RecordInfoOf(const char* name) {
    RecordTypeInfo<Base> info;
    info.name = name;
    info.type = typeid(T);
    if constexpr (requires { T::ComponentId; }) info.componentId = T::ComponentId;
    if constexpr (requires { typename T::SyncComponents; })
        info.syncComponents = record_detail::TypeList(static_cast<typename T::SyncComponents*>(nullptr));
    info.read = [](const nlohmann::json& j) -> std::shared_ptr<Base> {
        auto record = std::make_shared<T>();
        json::FromTree(j, *record);
        return record;
    };
    info.write = [](const Base& b) { return json::ToTree(static_cast<const T&>(b)); };
    info.clone = [](const Base& b) -> std::shared_ptr<Base> { return std::make_shared<T>(static_cast<const T&>(b)); };
    info.check = [](const nlohmann::json& j, const std::string& path, FieldProblems& out) {
        detail::CheckDescribed<T>(j, path, out, true);
    };
    return info;
}

// Adds a subsystem's record under the name the data assets give it ("type" member).
// A name or type already registered keeps its first registration.
template <class T>
void AddComponentRecord(const char* name) {
    ComponentRegistry::Add(RecordInfoOf<IEComponentData, T>(name));
}
template <class T>
void AddManagerRecord(const char* name) {
    ManagerRegistry::Add(RecordInfoOf<IEManagerData, T>(name));
}

}  // namespace qel
