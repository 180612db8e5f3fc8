/*
 * Compares a JSON tree with C++ types, choosing the branch for each type at compile time.
 * CheckFields recurses into containers, sends described structs to CheckDescribed, and sends
 * shared record pointers to CheckPolymorphic. That one finds the concrete type in RecordRegistry
 * and calls its check function, which leads back to CheckDescribed. The path string grows on the
 * way down and problems are appended to one shared list, so one problem does not stop the rest of
 * the walk.
 */
#pragma once
// Walks a record's JSON beside its declared fields and notes every member that has no
// field to land in: the codec would silently drop it, so a typo in a data asset would
// otherwise go unnoticed.
#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/data/RecordCodec.h"

namespace qel::detail {

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

// Declared ahead because CheckDescribed calls it for member types, while its own body further down
// calls CheckDescribed.
template <class T>
void CheckFields(const nlohmann::json& j, const std::string& path, FieldProblems& out);

// Null is reported here although the codec reads it as nothing. Each failed step returns, since
// without a registered type there is no field list to compare with.
template <class Base>
void CheckPolymorphic(const nlohmann::json& j, const std::string& path, FieldProblems& out) {
    if (j.is_null()) {
        out.push_back({path, "empty entry"});
        return;
    }
    if (!j.is_object()) {
        out.push_back({path, "record is not an object"});
        return;
    }
    auto it = j.find(kRecordTypeMember);
    if (it == j.end() || !it->is_string()) {
        out.push_back({path, std::string("record without a \"") + kRecordTypeMember + "\" member"});
        return;
    }
    // The stored check function is bound to the concrete type, which this template knows only by
    // name.
    const auto* info = RecordRegistry<Base>::Find(it->template get<std::string>());
    if (!info) {
        out.push_back({path, "unknown record type \"" + it->template get<std::string>() + "\""});
        return;
    }
    info->check(j, path, out);
}

template <class T>
void CheckDescribed(const nlohmann::json& j, const std::string& path, FieldProblems& out, bool polymorphic) {
    // A value of the wrong JSON kind is not noted here; the check is about member names.
    if (!j.is_object()) return;
    using Members = boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (polymorphic && key == kRecordTypeMember) continue;
        bool found = false;
        // mp_for_each cannot be stopped early, so found makes the remaining members return at
        // once.
        boost::mp11::mp_for_each<Members>([&](auto D) {
            if (found || key != D.name) return;
            found = true;
            using M = std::remove_cvref_t<decltype(std::declval<T&>().*D.pointer)>;
            CheckFields<M>(it.value(), path.empty() ? key : path + "." + key, out);
        });
        // Filed under the enclosing record: a stray "Bosts" in "Entity.Components[2]" keeps that
        // path and puts the key in the text.
        if (!found) out.push_back({path, "unknown field \"" + key + "\""});
    }
}

template <class T>
void CheckFields(const nlohmann::json& j, const std::string& path, FieldProblems& out) {
    if constexpr (std::is_same_v<T, std::shared_ptr<IEComponentData>>) {
        CheckPolymorphic<IEComponentData>(j, path, out);
    } else if constexpr (std::is_same_v<T, std::shared_ptr<IEManagerData>>) {
        CheckPolymorphic<IEManagerData>(j, path, out);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return;
        for (size_t i = 0; i < j.size(); ++i)
            CheckFields<typename T::value_type>(j[i], path + "[" + std::to_string(i) + "]", out);
    } else if constexpr (IsOptional<T>::value) {
        // An optional adds no level to the JSON, so the path is passed on unchanged.
        if (!j.is_null()) CheckFields<typename T::value_type>(j, path, out);
    } else if constexpr (IsMap<T>::value) {
        using K = typename T::key_type;
        using V = typename T::mapped_type;
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) CheckFields<V>(it.value(), path + "." + it.key(), out);
        } else if (j.is_array()) {
            // A map may also be a list of Key and Value objects; at path "Costs" the second
            // entry's value gets "Costs[1].Value".
            for (size_t i = 0; i < j.size(); ++i) {
                const auto& e = j[i];
                std::string p = path + "[" + std::to_string(i) + "]";
                if (!e.is_object()) continue;
                for (auto it = e.begin(); it != e.end(); ++it) {
                    if (it.key() == "Key") CheckFields<K>(it.value(), p + ".Key", out);
                    else if (it.key() == "Value") CheckFields<V>(it.value(), p + ".Value", out);
                    else out.push_back({p, "unknown field \"" + it.key() + "\""});
                }
            }
        }
    } else if constexpr (boost::describe::has_describe_members<T>::value) {
        CheckDescribed<T>(j, path, out, false);
    }
}

}  // namespace qel::detail
