#pragma once
// Small value types and markers shared by every designer record.
#include <boost/describe.hpp>

#include <cstdint>
#include <type_traits>
#include <vector>

namespace qel {

// Floating RGBA, as designers pick it in the inspector.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color&) const = default;
};
BOOST_DESCRIBE_STRUCT(Color, (), (r, g, b, a))

// 8-bit RGBA.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};
BOOST_DESCRIBE_STRUCT(Color32, (), (r, g, b, a))

struct Vector3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vector3&) const = default;
};
BOOST_DESCRIBE_STRUCT(Vector3, (), (x, y, z))

struct Vector2Int {
    int x = 0, y = 0;
    bool operator==(const Vector2Int&) const = default;
};
BOOST_DESCRIBE_STRUCT(Vector2Int, (), (x, y))

// A map entry of a map that must keep the asset's order (or whose key is a list).
// A list of these reads and writes exactly like the "Key"/"Value" form of a map.
template <class K, class V>
struct OrderedEntry {
    K Key{};
    V Value{};
    bool operator==(const OrderedEntry&) const = default;
    BOOST_DESCRIBE_CLASS(OrderedEntry, (), (Key, Value), (), ())
};
template <class K, class V>
using OrderedMap = std::vector<OrderedEntry<K, V>>;

// Marker of every entity component record; records are indexed by concrete type.
struct IEComponentData {
    IEComponentData() = default;
    IEComponentData(const IEComponentData&) = default;
    IEComponentData& operator=(const IEComponentData&) = default;
    virtual ~IEComponentData() = default;
};

// Marker of every manager data record (one record per type).
struct IEManagerData {
    IEManagerData() = default;
    IEManagerData(const IEManagerData&) = default;
    IEManagerData& operator=(const IEManagerData&) = default;
    virtual ~IEManagerData() = default;
};

// Class records are shared when read (the store hands out the stored record);
// every other component record is a value record, copied when read.
template <class T, class = void>
struct IsClassRecord : std::false_type {};
template <class T>
struct IsClassRecord<T, std::enable_if_t<T::ClassRecord>> : std::true_type {};

}  // namespace qel
