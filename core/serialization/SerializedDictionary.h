#pragma once
// A hashed dictionary that stores itself as two parallel lists, keyData and valueData.
// The lists are what gets written; the dictionary is rebuilt from them after a load.
#include "core/serialization/JsonCodec.h"

#include <boost/describe/class.hpp>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace qel {

template <class K, class V>
class SerializedDictionary : public std::unordered_map<K, V> {
public:
    std::vector<K> keyData;
    std::vector<V> valueData;

    SerializedDictionary() = default;

    // Before a store: the lists become the dictionary's entries, in its own order.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        keyData.reserve(this->size());
        valueData.reserve(this->size());
        for (const auto& [k, v] : *this) {
            keyData.push_back(k);
            valueData.push_back(v);
        }
    }

    // After a load: pairs up to the shorter list; a key listed twice keeps its last value.
    void OnAfterDeserialize() {
        this->clear();
        auto n = std::min(keyData.size(), valueData.size());
        for (std::size_t i = 0; i < n; ++i) this->insert_or_assign(keyData[i], valueData[i]);
    }

    BOOST_DESCRIBE_CLASS(SerializedDictionary, (), (keyData, valueData), (), ())
};

class IntStringSerializableDictionary : public SerializedDictionary<int, std::string> {
    using Base = SerializedDictionary<int, std::string>;

public:
    IntStringSerializableDictionary() = default;

    BOOST_DESCRIBE_CLASS(IntStringSerializableDictionary, (Base), (), (), ())
};

}  // namespace qel
