/*
 * Checks the JSON writer and reader: the exact text of each kind of value, reads of good, partly
 * wrong and broken text, and round trips of a large record. Neither side throws on bad input. The
 * writer returns an empty string and the reader a default value, each with a log line. A member
 * that does not read keeps the value its constructor gave it, while text broken as a whole gives
 * the default record. A codec written for a type is picked up wherever that type appears, as the
 * Tag cases show.
 */
#include "core/serialization/EasySerializer.h"

#include "engine/Log.h"
#include "engine/Statics.h"
#include "serialization/SerializationTypes.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace qel::serialization_test {
namespace {

// A type with its own codec, written as "#name"; shows the customisation point reaches
// inside containers and records.
struct Tag {
    std::string name;
    bool operator==(const Tag&) const = default;
};

}  // namespace
}  // namespace qel::serialization_test

// The specialisation has to stand outside the test namespace and come before the first use of Tag
// in the serializer, which is why the namespaces close above and open again below.
template <>
struct qel::json::Codec<qel::serialization_test::Tag> {
    static nlohmann::json Write(const qel::serialization_test::Tag& t) { return "#" + t.name; }
    static bool Read(const nlohmann::json& j, qel::serialization_test::Tag& t) {
        // The check comes before any write to t, so a refused value leaves it unchanged. Text
        // without a leading "#" is refused, the empty string included.
        if (!j.is_string() || j.get_ref<const std::string&>().rfind('#', 0) != 0) return false;
        t.name = j.get<std::string>().substr(1);
        return true;
    }
};

namespace qel::serialization_test {
namespace {

struct Tagged {
    std::vector<Tag> tags;
    // The non-empty start value lets a test tell a member that was kept from one that was reset.
    Tag main{"ctor"};
};
BOOST_DESCRIBE_STRUCT(Tagged, (), (tags, main))

class EasySerializerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ResetStatics(); }
};

// Both sides are plain strings, so one table can hold cases for values of unrelated types.
struct Golden {
    const char* what;
    std::string actual;
    std::string expected;
};

// These texts pin the exact format, not only the meaning, so changing one changes what saved data
// looks like. Record members come out in name order: the Unit in the pointer case is written as
// colour, hp, level, name.
TEST_F(EasySerializerTest, WritesTheSaveShape) {
    Holder holder;
    // The shared pointer stays null, so one case covers both a pointer written as its object and
    // one written as null.
    holder.owned = std::make_unique<Unit>(Unit{"Pip", 2, 0.5f, Colour::Red});
    Hero hero;
    hero.id = 5;
    hero.title = "Sir";
    // This member is not described to the serializer, so its value must not appear in the output.
    hero.secret = 1;

    // Whole numbers in plain form keep ".0", so 2.0f gives 2.0. The float 16777215 has eight
    // digits; rounded to seven it would become 16777220, a different float. The greatest float is
    // written with the digits of the double it widens to. Exponent form starts at 1e15 and below
    // 0.0001: 0.0001 stays plain and 1e-5 becomes 1E-05. NaN and the infinities have no JSON
    // number, so they go out as strings.
    const Golden cases[] = {
        {"float 0.1", EasySerializer::Serialize(0.1f), "0.1"},
        {"float 2", EasySerializer::Serialize(2.0f), "2.0"},
        {"float 1.1", EasySerializer::Serialize(1.1f), "1.1"},
        {"float that 7 digits would change", EasySerializer::Serialize(16777215.0f), "16777215.0"},
        {"greatest float", EasySerializer::Serialize(FLT_MAX), "3.4028234663852886E+38"},
        {"most negative float", EasySerializer::Serialize(-FLT_MAX), "-3.4028234663852886E+38"},
        {"float NaN", EasySerializer::Serialize(std::numeric_limits<float>::quiet_NaN()), R"("NaN")"},
        {"double -inf", EasySerializer::Serialize(-std::numeric_limits<double>::infinity()), R"("-Infinity")"},
        {"double 1", EasySerializer::Serialize(1.0), "1.0"},
        {"double 50", EasySerializer::Serialize(50.0), "50.0"},
        {"double 0.1", EasySerializer::Serialize(0.1), "0.1"},
        {"double -2.5", EasySerializer::Serialize(-2.5), "-2.5"},
        {"double 15 digits", EasySerializer::Serialize(123456789012345.0), "123456789012345.0"},
        {"double 1e15", EasySerializer::Serialize(1e15), "1E+15"},
        {"double 0.0001", EasySerializer::Serialize(0.0001), "0.0001"},
        {"double 1e-5", EasySerializer::Serialize(1e-5), "1E-05"},
        {"smallest double", EasySerializer::Serialize(std::numeric_limits<double>::denorm_min()), "5E-324"},
        {"int 2", EasySerializer::Serialize(2), "2"},
        {"int8", EasySerializer::Serialize(std::int8_t{-128}), "-128"},
        {"uint8", EasySerializer::Serialize(std::uint8_t{255}), "255"},
        {"int64 max", EasySerializer::Serialize(std::numeric_limits<std::int64_t>::max()), "9223372036854775807"},
        {"int64 min", EasySerializer::Serialize(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {"uint64 max", EasySerializer::Serialize(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {"bool", EasySerializer::Serialize(true), "true"},
        {"enum", EasySerializer::Serialize(Colour::Blue), R"("Blue")"},
        {"undefined enum value", EasySerializer::Serialize(static_cast<Colour>(42)), R"("42")"},
        {"flags", EasySerializer::Serialize(static_cast<Access>(3)), R"("Read,Write")"},
        {"zero flag", EasySerializer::Serialize(Access::None), R"("None")"},
        {"named escapes", EasySerializer::Serialize(std::string("q\"b\\s/\n\r\t\b\f")), R"("q\"b\\s/\n\r\t\b\f")"},
        {"other control characters", EasySerializer::Serialize(std::string("\x01\x1f\x7f")), "\"\\u0001\\u001f\x7f\""},
        {"bell and zero as any reader takes them", EasySerializer::Serialize(std::string("\a\0", 2)), R"("\u0007\u0000")"},
        {"non-ASCII", EasySerializer::Serialize(std::string("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80")),
         R"("\u00e9\u20ac\ud83d\ude00")"},
        {"invalid UTF-8", EasySerializer::Serialize(std::string("a\xff" "b\xe2\x82")), R"("a\ufffdb\ufffd")"},
        {"encoded surrogate", EasySerializer::Serialize(std::string("\xed\xa0\x80")), R"("\ufffd\ufffd\ufffd")"},
        {"empty list", EasySerializer::Serialize(std::vector<int>{}), "[]"},
        {"list", EasySerializer::Serialize(std::vector<int>{1, 2}), "[1,2]"},
        {"set", EasySerializer::Serialize(std::set<Colour>{Colour::Blue, Colour::Red}), R"(["Red","Blue"])"},
        {"string map", EasySerializer::Serialize(std::map<std::string, int>{{"b", 2}, {"a", 1}}), R"({"a":1,"b":2})"},
        {"enum map", EasySerializer::Serialize(std::map<Colour, int>{{Colour::Blue, 3}}), R"({"Blue":3})"},
        {"int map", EasySerializer::Serialize(IntMapRecord{{{1, "a"}, {2, "b"}}}),
         R"({"byId":[{"Key":1,"Value":"a"},{"Key":2,"Value":"b"}]})"},
        {"empty int map", EasySerializer::Serialize(IntMapRecord{}), R"({"byId":{}})"},
        {"empty optional", EasySerializer::Serialize(std::optional<int>{}), "null"},
        {"optional", EasySerializer::Serialize(std::optional<int>{3}), "3"},
        {"pointers", EasySerializer::Serialize(holder),
         R"({"owned":{"colour":"Red","hp":0.5,"level":2,"name":"Pip"},"shared":null})"},
        {"record with base, undescribed member left out", EasySerializer::Serialize(hero), R"({"id":5,"title":"Sir"})"},
        {"JSON passed through", EasySerializer::Serialize(nlohmann::json{{"z", {1, "a", 2.0}}}), R"({"z":[1,"a",2.0]})"},
        {"own codec inside a record", EasySerializer::Serialize(Tagged{{{"a"}, {"b"}}, {"m"}}),
         R"({"main":"#m","tags":["#a","#b"]})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST_F(EasySerializerTest, OutputIsAsciiJsonThatAnyReaderTakes) {
    // Every byte, bell and zero included, must come out as text a strict reader accepts.
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    all += "\xe4\xb8\xad\xf0\x9f\x8e\xb2";  // valid multi-byte text after the stray bytes

    // The same bytes serve as key and value, so the escaping of member names is covered too.
    std::string text = EasySerializer::Serialize(std::map<std::string, std::string>{{all, all}});
    ASSERT_FALSE(text.empty());
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        // Control bytes and anything from 0x80 up must have been escaped; 0x7f is allowed through
        // as it is.
        ASSERT_TRUE(u >= 0x20 && u < 0x80) << "byte " << int(u);
    }
    auto tree = nlohmann::json::parse(text);  // a strict reader that is not ours
    ASSERT_TRUE(tree.is_object());
    auto back = EasyDeserializer::Deserialize<std::map<std::string, std::string>>(text);
    ASSERT_EQ(back.size(), 1u);
    const std::string& value = back.begin()->second;
    // Only the first 128 bytes can be compared with the input. The upper 128, in rising order,
    // form no valid UTF-8 sequence and come back as replacement characters.
    EXPECT_EQ(value.substr(0, 128), all.substr(0, 128));
    // The last seven bytes are one three-byte and one four-byte character, which must survive
    // right after the stray ones.
    EXPECT_EQ(value.substr(value.size() - 7), "\xe4\xb8\xad\xf0\x9f\x8e\xb2");
    // Both readers must agree on the whole value, including the replaced middle part.
    EXPECT_EQ(tree.begin().value().get<std::string>(), value);
}

TEST_F(EasySerializerTest, BellAndZeroReadBackInBothSpellings) {
    // The length 4 counts a, bell, zero and b; without it the string would end at the zero.
    std::string s("a\a\0b", 4);
    EXPECT_EQ(EasyDeserializer::Deserialize<std::string>(EasySerializer::Serialize(s)), s);
    // Files written before bell and zero went out as \u00XX still read.
    EXPECT_EQ(EasyDeserializer::Deserialize<std::string>(R"("a\a\0b")"), s);
}

// Each case brings its own check, because some look at a single member and others compare the
// whole record.
struct ReadCase {
    const char* what;
    const char* text;
    std::function<void(const Sample&)> check;
};

TEST_F(EasySerializerTest, ReadsMembersAndKeepsConstructorValuesOnFailure) {
    // An untouched record is the reference for members that fail to read; the checks that need it
    // capture it by reference.
    const Sample ctor;
    // A failed member does not spoil its neighbours. 2.0 fits an int because nothing is lost,
    // while 2.5 is refused. 3000000000 is above the int maximum of 2147483647. 1e39 is a valid
    // double but exceeds the float maximum of about 3.4e38, so only that member is refused and the
    // rest of the text still counts.
    const ReadCase cases[] = {
        {"int map as Key/Value pairs", R"({"byId":[{"Key":3,"Value":"c"},{"Key":1,"Value":"a"}]})",
         [](const Sample& s) { EXPECT_EQ(s.byId, (std::map<int, std::string>{{1, "a"}, {3, "c"}})); }},
        {"int map as an object", R"({"byId":{"3":"c","-4":"d"}})",
         [](const Sample& s) { EXPECT_EQ(s.byId, (std::map<int, std::string>{{-4, "d"}, {3, "c"}})); }},
        {"empty map", R"({"byId":{}})", [](const Sample& s) { EXPECT_TRUE(s.byId.empty()); }},
        {"repeated key, later wins", R"({"byId":[{"Key":1,"Value":"a"},{"Key":1,"Value":"b"}]})",
         [](const Sample& s) { EXPECT_EQ(s.byId, (std::map<int, std::string>{{1, "b"}})); }},
        {"unknown enum name", R"({"colour":"Purple","count":3})",
         [&](const Sample& s) {
             EXPECT_EQ(s.colour, ctor.colour);
             EXPECT_EQ(s.count, 3);
         }},
        {"enum by name and by number text", R"({"colour":"Red","unit":{"colour":"2"}})",
         [](const Sample& s) {
             EXPECT_EQ(s.colour, Colour::Red);
             // "2" is no enumerator name, so it is read as the number behind Blue.
             EXPECT_EQ(s.unit.colour, Colour::Blue);
         }},
        {"flags", R"({"access":"Read, Write"})",
         [](const Sample& s) { EXPECT_EQ(s.access, static_cast<Access>(3)); }},
        {"a flag name the enum lacks", R"({"access":"Read,Bogus","count":1})",
         [&](const Sample& s) {
             // One unknown name rejects the whole combination; Read is not set on its own.
             EXPECT_EQ(s.access, ctor.access);
             EXPECT_EQ(s.count, 1);
         }},
        {"wrong kinds", R"({"count":"3","speed":"fast","name":5,"list":{"a":1},"byId":7,"unit":[1],"access":1})",
         [&](const Sample& s) { EXPECT_EQ(s, ctor); }},
        {"whole double into int", R"({"count":2.0})", [](const Sample& s) { EXPECT_EQ(s.count, 2); }},
        {"fraction into int", R"({"count":2.5,"name":"x"})",
         [&](const Sample& s) {
             EXPECT_EQ(s.count, ctor.count);
             EXPECT_EQ(s.name, "x");
         }},
        {"int out of range", R"({"count":3000000000})", [&](const Sample& s) { EXPECT_EQ(s.count, ctor.count); }},
        {"float beyond float range", R"({"speed":1e39})", [&](const Sample& s) { EXPECT_EQ(s.speed, ctor.speed); }},
        {"float", R"({"speed":0.1})", [](const Sample& s) { EXPECT_EQ(s.speed, 0.1f); }},
        {"float NaN", R"({"speed":"NaN"})", [](const Sample& s) { EXPECT_TRUE(std::isnan(s.speed)); }},
        {"one bad element keeps the whole list", R"({"list":[1,"x",3]})",
         [&](const Sample& s) { EXPECT_EQ(s.list, ctor.list); }},
        {"a list replaces, not appends", R"({"list":[4,5]})",
         [](const Sample& s) { EXPECT_EQ(s.list, (std::vector<int>{4, 5})); }},
        {"unknown members and type markers ignored",
         R"({"$type":"Qel.Evil, Assembly","$id":"1","other":{"x":[1]},"count":4,"unit":{"$type":"X","level":3}})",
         [](const Sample& s) {
             // The target C++ type decides what gets built, so a type marker in the text has no
             // effect and is skipped like any unknown member.
             EXPECT_EQ(s.count, 4);
             EXPECT_EQ(s.unit.level, 3);
         }},
        {"nested record partly wrong", R"({"unit":{"name":"Ann","colour":"Nope","hp":"x"}})",
         [&](const Sample& s) {
             // Unlike a list, which is kept or replaced as a whole, a nested record is read member
             // by member.
             EXPECT_EQ(s.unit.name, "Ann");
             EXPECT_EQ(s.unit.colour, ctor.unit.colour);
             EXPECT_EQ(s.unit.hp, ctor.unit.hp);
             EXPECT_EQ(s.unit.level, ctor.unit.level);
         }},
        {"escapes, old ones included", R"({"name":"\a\0\/\u00e9\uD83D\uDE00\ud800x\t"})",
         [](const Sample& s) {
             const char expected[] = "\a\0/\xc3\xa9\xf0\x9f\x98\x80\xef\xbf\xbdx\t";
             // Taking one off sizeof drops the literal's closing zero but keeps the zero embedded
             // after the bell.
             EXPECT_EQ(s.name, std::string(expected, sizeof expected - 1));
         }},
        {"raw control character in a string", "{\"name\":\"a\x01" "b\"}",
         [](const Sample& s) { EXPECT_EQ(s.name, "a\x01" "b"); }},
        {"byte-order mark and spaces", "\xEF\xBB\xBF \r\n{ \"count\" : 3 }\n", [](const Sample& s) { EXPECT_EQ(s.count, 3); }},
        {"repeated member, later wins", R"({"count":1,"count":2})", [](const Sample& s) { EXPECT_EQ(s.count, 2); }},
    };
    for (const auto& c : cases) {
        // The checks do not know which case they belong to, so the trace puts its name into a
        // failure message.
        SCOPED_TRACE(c.what);
        c.check(EasyDeserializer::Deserialize<Sample>(c.text));
    }
}

TEST_F(EasySerializerTest, BadTextGivesTheDefaultAndIsLogged) {
    // Several texts hold a readable "count":3 before the error, and it must not leak into the
    // result. 1e400 is beyond double, so it fails the whole text, unlike 1e39 for a float member.
    // The array and null are valid JSON but no record. The 600 brackets are balanced and fail only
    // on depth, and the 200000 openers could exhaust the stack of a recursive reader without a
    // depth limit.
    const std::string cases[] = {
        "",
        "not json",
        "{",
        R"({"count":3)",
        R"({"count":3}x)",
        R"({"count":01})",
        R"({"count":1e400})",
        R"({"name":"\x"})",
        R"({"name":"\u12"})",
        R"({"count":3,})",
        R"([1,2])",
        "null",
        R"({"count":3,"deep":)" + std::string(600, '[') + std::string(600, ']') + "}",
        std::string(200000, '['),
        std::string(200000, '{'),
    };
    for (const auto& text : cases) {
        // A new capture for each text means each failure has to log a line of its own.
        engine::LogCapture log;
        Sample s;
        EXPECT_NO_THROW(s = EasyDeserializer::Deserialize<Sample>(text)) << text.substr(0, 40);
        EXPECT_EQ(s, Sample{}) << text.substr(0, 40);
        EXPECT_FALSE(log.Lines().empty()) << text.substr(0, 40);
    }
}

TEST_F(EasySerializerTest, NestingIsCappedAt512) {
    // A depth of 2 gives [[]], so the argument equals the number of open arrays at the deepest
    // point.
    auto nested = [](int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); };
    EXPECT_TRUE(EasyDeserializer::Deserialize<nlohmann::json>(nested(512)).is_array());
    // One level more than the cap is refused, and the default of the JSON type is null.
    EXPECT_TRUE(EasyDeserializer::Deserialize<nlohmann::json>(nested(513)).is_null());

    // The writer refuses what the reader would refuse.
    nlohmann::json deep = nlohmann::json::array();
    // Each pass wraps the previous value in a new array, ending at 601 levels, above the cap of
    // 512.
    for (int i = 0; i < 600; ++i) deep = nlohmann::json::array({std::move(deep)});
    engine::LogCapture log;
    // Empty text can only mean refusal here, since even a null value is written as "null".
    EXPECT_EQ(EasySerializer::Serialize(deep), "");
    EXPECT_FALSE(log.Lines().empty());
}

// Builds a record from values that are easy to lose on the way through text. The optional member
// "nothing" is left unset on purpose, so the round trip also covers an empty one.
Save MakeSave() {
    Save s;
    s.gold = -9000000000000LL;
    // The largest unsigned value fits neither a signed 64-bit integer nor, exactly, a double, so
    // it must be carried as an unsigned integer.
    s.big = std::numeric_limits<std::uint64_t>::max();
    // This needs 17 significant digits; with 15 it would come back as 0.3.
    s.ratio = 0.30000000000000004;
    s.speed = 0.1f;
    s.note = "Line 1\nQuote \" back \\ tab\t \xc3\xa9t\xc3\xa9 \xf0\x9f\x90\x89";
    s.colour = Colour::Blue;
    s.access = static_cast<Access>(5);
    s.units = {{"Ann", 3, 12.5f, Colour::Red}, {"Bo", 1, 0.25f, Colour::Blue}};
    // The empty string in the middle has to keep its place in the list.
    s.log = {"first", "", "third"};
    s.slots = {4, 0, -2};
    s.seen = {Colour::Red, Colour::Blue};
    s.ids = {3, 1, 2};
    // An empty member name is legal JSON, so an empty key must survive as well.
    s.byName = {{"Ann", s.units[0]}, {"", s.units[1]}};
    s.byId = {{7, s.units[0]}, {-1, s.units[1]}};
    s.perColour = {{Colour::Green, 2}};
    s.leader = s.units[1];
    s.pet = std::make_shared<Unit>(Unit{"Rex", 2, 3.0f, Colour::Green});
    // Free-form JSON mixes an integer, a fraction, a string and null, and each must keep its kind.
    s.extra = {{"free", {1, 2.5, "x", nullptr}}};
    s.hero.id = 11;
    s.hero.title = "Lord";
    return s;
}

TEST_F(EasySerializerTest, NestedRecordRoundTrips) {
    const Save save = MakeSave();
    const std::string text = EasySerializer::Serialize(save);
    ASSERT_FALSE(text.empty());

    const Save back = EasyDeserializer::Deserialize<Save>(text);
    // Comparing member by member makes a failure name the one that was lost.
    EXPECT_EQ(back.gold, save.gold);
    EXPECT_EQ(back.big, save.big);
    EXPECT_EQ(back.ratio, save.ratio);
    EXPECT_EQ(back.speed, save.speed);
    EXPECT_EQ(back.note, save.note);
    EXPECT_EQ(back.colour, save.colour);
    EXPECT_EQ(back.access, save.access);
    EXPECT_EQ(back.units, save.units);
    EXPECT_EQ(back.log, save.log);
    EXPECT_EQ(back.slots, save.slots);
    EXPECT_EQ(back.seen, save.seen);
    EXPECT_EQ(back.ids, save.ids);
    EXPECT_EQ(back.byName, save.byName);
    EXPECT_EQ(back.byId, save.byId);
    EXPECT_EQ(back.perColour, save.perColour);
    EXPECT_EQ(back.leader, save.leader);
    EXPECT_FALSE(back.nothing.has_value());
    // Stops the test here if the pointer is null, because the next line dereferences it.
    ASSERT_NE(back.pet, nullptr);
    // Pointers compare by address and the reader builds a new object, so the pointed-to values are
    // compared.
    EXPECT_EQ(*back.pet, *save.pet);
    EXPECT_EQ(back.extra, save.extra);
    EXPECT_EQ(back.hero.id, 11);
    EXPECT_EQ(back.hero.title, "Lord");

    Holder holder;
    // The reverse of the pointer case in the table: here the shared pointer is set and the owned
    // one is null.
    holder.shared = std::make_shared<Unit>(Unit{"S", 1, 1.f, Colour::Red});
    auto heldBack = EasyDeserializer::Deserialize<Holder>(EasySerializer::Serialize(holder));
    EXPECT_EQ(heldBack.owned, nullptr);
    ASSERT_NE(heldBack.shared, nullptr);
    EXPECT_EQ(*heldBack.shared, *holder.shared);
}

TEST_F(EasySerializerTest, OwnCodecReadFailureKeepsConstructorValue) {
    // "plain" lacks the "#" the codec asks for, so main stays at "ctor" while both tags are read.
    auto t = EasyDeserializer::Deserialize<Tagged>(R"({"tags":["#x","#y"],"main":"plain"})");
    EXPECT_EQ(t.tags, (std::vector<Tag>{{"x"}, {"y"}}));
    EXPECT_EQ(t.main.name, "ctor");
}

TEST_F(EasySerializerTest, MapOfRecordTextsIsEscapedOnceMore) {
    const Unit unit{"A\"n", 2, 3.f, Colour::Blue};
    const std::string inner = EasySerializer::Serialize(unit);
    ASSERT_EQ(inner, R"({"colour":"Blue","hp":3.0,"level":2,"name":"A\"n"})");

    const std::map<std::string, std::string> saves{{"Unit", inner}, {"Plain", "7"}};
    // The record text is now a string value, so its quotes and backslashes are escaped again. The
    // name A"n is A\"n in the inner text and A\\\"n in the outer one.
    const std::string outer = EasySerializer::Serialize(saves);
    EXPECT_EQ(outer, R"({"Plain":"7","Unit":"{\"colour\":\"Blue\",\"hp\":3.0,\"level\":2,\"name\":\"A\\\"n\"}"})");

    auto back = EasyDeserializer::Deserialize<std::map<std::string, std::string>>(outer);
    EXPECT_EQ(back, saves);
    // The outer read takes off one layer of escaping, which leaves exactly the text the record was
    // written as.
    EXPECT_EQ(EasyDeserializer::Deserialize<Unit>(back["Unit"]), unit);
}

TEST_F(EasySerializerTest, DamagedSaveTextNeverBreaksTheReader) {
    const std::string text = EasySerializer::Serialize(MakeSave());
    const std::string fresh = EasySerializer::Serialize(Save{});
    engine::LogCapture log;  // keeps the failures out of the output
    // Each cut stops before the closing brace, so no prefix is complete JSON and the result must
    // equal a default record. The two are compared through their written text.
    for (std::size_t n = 0; n < text.size(); ++n)
        ASSERT_EQ(EasySerializer::Serialize(EasyDeserializer::Deserialize<Save>(text.substr(0, n))), fresh) << n;

    // A fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 rng(1234);
    // The set mixes JSON punctuation, escape letters, digits and two bytes that are not valid
    // UTF-8. Taking one off sizeof below leaves out the closing zero.
    const char noise[] = "{}[]\",:\\u0-9eE.tfn \x80\xff";
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = text;
        // Up to three bytes change in each round; the same position may be hit twice.
        for (int k = 0; k < 3; ++k)
            damaged[rng() % damaged.size()] = noise[rng() % (sizeof noise - 1)];
        // Whatever is read back must be writable again as text the reader accepts.
        std::string again = EasySerializer::Serialize(EasyDeserializer::Deserialize<Save>(damaged));
        // The damaged text may fail as a whole or still parse with odd values; in both cases the
        // resulting record must be writable.
        ASSERT_FALSE(again.empty());
        // Parse is called directly because Deserialize would hide a failure behind a default
        // value.
        ASSERT_NO_THROW(static_cast<void>(json::Parse(again)));
    }
}

}  // namespace
}  // namespace qel::serialization_test
