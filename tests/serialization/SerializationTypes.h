/*
 * Declares enums and plain aggregates, and describes them with Boost.Describe so that generic code
 * can walk their members by name. The records grow from a single flat struct to one that mixes
 * containers, optionals, pointers, raw JSON and a derived struct. Each description is kept by hand
 * beside its type, so a new field needs an entry there as well before generic code can see it.
 */
#pragma once
// Small records shared by the codec tests.
#include "core/serialization/EasySerializer.h"

#include <boost/describe.hpp>

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qel::serialization_test {

BOOST_DEFINE_ENUM_CLASS(Colour, Red, Green, Blue)

enum class Access : unsigned { None = 0, Read = 1, Write = 2, Exec = 4 };
// Described apart from its declaration because the enumerators carry their own bit values, which
// the one-step macro used for Colour cannot set.
BOOST_DESCRIBE_ENUM(Access, None, Read, Write, Exec)

struct Unit {
    std::string name;
    int level = 1;
    float hp = 10.f;
    Colour colour = Colour::Green;
    bool operator==(const Unit&) const = default;
};
BOOST_DESCRIBE_STRUCT(Unit, (), (name, level, hp, colour))

struct Base {
    int id = 0;
};
BOOST_DESCRIBE_STRUCT(Base, (), (id))

struct Hero : Base {
    std::string title;
    int secret = 9;  // left out of the description, so never stored
};
// The base goes in the second argument, so id is reached through the description of Base and is
// not repeated here.
BOOST_DESCRIBE_STRUCT(Hero, (Base), (title))

struct Holder {
    // The unique_ptr makes Holder movable but not copyable.
    std::unique_ptr<Unit> owned;
    std::shared_ptr<Unit> shared;
};
BOOST_DESCRIBE_STRUCT(Holder, (), (owned, shared))

struct IntMapRecord {
    std::map<int, std::string> byId;
};
BOOST_DESCRIBE_STRUCT(IntMapRecord, (), (byId))

// Members start away from their type's zero, so "kept its constructor value" is visible.
struct Sample {
    int count = 7;
    float speed = 1.5f;
    std::string name = "ctor";
    Colour colour = Colour::Green;
    Access access = Access::Exec;
    std::vector<int> list{1};
    std::map<int, std::string> byId{{9, "nine"}};
    Unit unit;
    // The defaulted comparison also compares unit, so it depends on Unit having its own
    // operator==.
    bool operator==(const Sample&) const = default;
};
BOOST_DESCRIBE_STRUCT(Sample, (), (count, speed, name, colour, access, list, byId, unit))

struct Save {
    std::int64_t gold = 0;
    std::uint64_t big = 0;
    double ratio = 0;
    float speed = 0;
    std::string note;
    Colour colour = Colour::Red;
    Access access = Access::None;
    std::vector<Unit> units;
    std::list<std::string> log;
    // The braces zero the three elements; without them a default-made Save would hold
    // indeterminate ints.
    std::array<int, 3> slots{};
    std::set<Colour> seen;
    std::unordered_set<int> ids;
    std::map<std::string, Unit> byName;
    std::unordered_map<int, Unit> byId;
    std::map<Colour, int> perColour;
    std::optional<Unit> leader;
    std::optional<int> nothing;
    std::shared_ptr<Unit> pet;
    nlohmann::json extra;
    Hero hero;
};
BOOST_DESCRIBE_STRUCT(Save, (), (gold, big, ratio, speed, note, colour, access, units, log, slots, seen, ids, byName,
                                 byId, perColour, leader, nothing, pet, extra, hero))

}  // namespace qel::serialization_test

// Marks Access as a set of flags: Read | Write is 3, which matches no single enumerator. The
// specialisation sits outside the test namespace because it belongs to a template of qel::json,
// and it must be seen before anything instantiates IsFlags<Access>.
template <>
struct qel::json::IsFlags<qel::serialization_test::Access> : std::true_type {};
