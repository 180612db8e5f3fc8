#pragma once
// A map that walks its entries in the order they were inserted and still finds a key
// without a scan. The item store and the unit slot tables use it: the save lists them in
// that order, and a display sort reorders them in place. Entries never move in memory, so
// a pointer to a value stays good until that entry is erased.
//
// It reads and writes the same JSON as a std::map with whole-number keys: a Key/Value
// array, or {} when empty. A key that repeats in the text keeps its first entry.
#include "core/data/DataTypes.h"
#include "core/serialization/JsonCodec.h"

#include <list>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace qel {

template <class K, class V>
class InsertionOrderedMap {
public:
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    InsertionOrderedMap() = default;
    InsertionOrderedMap(const InsertionOrderedMap& other) : entries_(other.entries_) { Reindex(); }
    InsertionOrderedMap& operator=(const InsertionOrderedMap& other) {
        if (this != &other) {
            entries_ = other.entries_;
            Reindex();
        }
        return *this;
    }
    // Moving a list keeps its nodes, so the index stays valid.
    InsertionOrderedMap(InsertionOrderedMap&&) noexcept = default;
    InsertionOrderedMap& operator=(InsertionOrderedMap&&) noexcept = default;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    bool Contains(const K& key) const { return index_.contains(key); }

    // Appends; a key already present keeps its entry and false is answered.
    bool Insert(const K& key, V value) {
        if (index_.contains(key)) return false;
        entries_.emplace_back(key, std::move(value));
        index_.emplace(key, std::prev(entries_.end()));
        return true;
    }
    // Replaces the value in place (keeping its position), or appends.
    V& Assign(const K& key, V value) {
        if (V* found = Find(key)) return *found = std::move(value);
        Insert(key, std::move(value));
        return entries_.back().second;
    }
    bool Erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        entries_.erase(it->second);
        index_.erase(it);
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    // Reorders the entries; equal ones keep their order. Pointers stay good.
    template <class Less>
    void StableSort(Less less) {
        entries_.sort(less);
    }

    bool operator==(const InsertionOrderedMap& other) const { return entries_ == other.entries_; }

private:
    void Reindex() {
        index_.clear();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(it->first, it);
    }

    std::list<value_type> entries_;
    // Only looked up, never walked: the order lives in the list.
    std::unordered_map<K, iterator> index_;
};

namespace json {

// Through the Key/Value entry list of the data records, so both forms read alike.
template <class K, class V>
struct Codec<InsertionOrderedMap<K, V>, void> {
    static_assert(detail::kIsInteger<K>, "written as a Key/Value array, like an int-keyed map");
    using Entries = OrderedMap<K, V>;

    static nlohmann::json Write(const InsertionOrderedMap<K, V>& value) {
        if (value.empty()) return nlohmann::json::object();  // as an empty int-keyed map
        Entries entries;
        entries.reserve(value.size());
        for (const auto& [k, v] : value) entries.push_back({k, v});
        return ToTree(entries);
    }

    static bool Read(const nlohmann::json& j, InsertionOrderedMap<K, V>& out) {
        Entries entries;
        if (!(j.is_object() && j.empty()) && !FromTree(j, entries)) return false;
        InsertionOrderedMap<K, V> tmp;
        for (auto& e : entries) tmp.Insert(e.Key, std::move(e.Value));  // a repeated key keeps its first record
        out = std::move(tmp);
        return true;
    }
};

}  // namespace json
}  // namespace qel
