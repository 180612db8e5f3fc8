#pragma once
// Reflection-based JSON writer and reader for save records.
//
// Records are reflected with BOOST_DESCRIBE_STRUCT / BOOST_DESCRIBE_CLASS (public members,
// inherited ones included); enums with BOOST_DESCRIBE_ENUM / BOOST_DEFINE_ENUM_CLASS.
//
// Codec<T> is the customisation point: specialise it (fully or partially) for a type the
// built-in kinds do not cover, for example a polymorphic std::shared_ptr<Base> list read
// through a type-name registry. A specialisation must be visible before its first use.
//
// Reading contract, relied on by every codec: Read answers false when the JSON cannot be
// read as T and then leaves `out` exactly as it was. A record member whose JSON fails
// therefore keeps its constructor value while its siblings are still read.
#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qel::json {

// Deepest nesting of arrays and objects the reader accepts and the printer writes.
inline constexpr int kMaxDepth = 512;

// Thrown by Parse and Print; the static fronts turn it into a log line.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Compact ASCII-only text of a tree: no spaces; doubles with ".0" when they would read as
// whole numbers; non-ASCII as \uXXXX UTF-16 units. Throws Error past kMaxDepth.
std::string Print(const nlohmann::json& tree);

// Parses JSON text (also the \a and \0 escapes older saves hold). Throws Error on anything
// that is not one complete JSON value, or nests deeper than kMaxDepth.
nlohmann::json Parse(std::string_view text);

// Float as the double it is written as: rounded to 7 significant digits, or to the
// shortest text that reads back when 7 digits would change it.
double FloatToWritten(float value);

// Opt an enum into flag texts: a combination is written as its names joined by ",", and
// "A,B" (spaces allowed) reads back as A|B.
//   template <> struct qel::json::IsFlags<MyFlags> : std::true_type {};
template <class E>
struct IsFlags : std::false_type {};

template <class T, class = void>
struct Codec;

template <class T>
nlohmann::json ToTree(const T& value) {
    return Codec<T>::Write(value);
}

template <class T>
bool FromTree(const nlohmann::json& tree, T& out) {
    return Codec<T>::Read(tree, out);
}

// The engine's serialisation notifications: a record with both members has
// OnBeforeSerialize run (on a copy) before it is written, and OnAfterDeserialize after read.
template <class T>
concept SerializationCallbackReceiver = requires(T& t) {
    t.OnBeforeSerialize();
    t.OnAfterDeserialize();
};

namespace detail {

template <class T, template <class...> class Tmpl>
struct IsSpecOf : std::false_type {};
template <template <class...> class Tmpl, class... A>
struct IsSpecOf<Tmpl<A...>, Tmpl> : std::true_type {};
template <class T, template <class...> class Tmpl>
inline constexpr bool kIsSpecOf = IsSpecOf<std::remove_cv_t<T>, Tmpl>::value;

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
inline constexpr bool kIsRecord = std::is_class_v<T> && !std::is_union_v<T> &&
                                  boost::describe::has_describe_members<T>::value;
template <class T>
inline constexpr bool kIsEnum = std::is_enum_v<T> && boost::describe::has_describe_enumerators<T>::value;
template <class T>
inline constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <class T>
inline constexpr bool kIsSequence = kIsSpecOf<T, std::vector> || kIsSpecOf<T, std::list> ||
                                    kIsSpecOf<T, std::set> || kIsSpecOf<T, std::unordered_set>;
template <class T>
inline constexpr bool kIsMap = kIsSpecOf<T, std::map> || kIsSpecOf<T, std::unordered_map>;
template <class T>
inline constexpr bool kIsPointer = kIsSpecOf<T, std::shared_ptr> || kIsSpecOf<T, std::unique_ptr>;

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class T>
inline constexpr auto kMemberMods = boost::describe::mod_public | boost::describe::mod_inherited;

template <class T>
using Members = boost::describe::describe_members<T, kMemberMods<T>>;

// Exact whole number of the JSON, when it fits T.
template <class T>
bool ReadInteger(const nlohmann::json& j, T& out) {
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (!std::in_range<T>(v)) return false;
        out = static_cast<T>(v);
        return true;
    }
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (!std::in_range<T>(v)) return false;
        out = static_cast<T>(v);
        return true;
    }
    if (j.is_number_float()) {
        // 2.0 reads as 2; 2.5 does not read as a whole number.
        double d = j.get<double>();
        if (!(d == std::trunc(d))) return false;  // NaN fails here too
        if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) {
            auto v = static_cast<std::int64_t>(d);
            if (!std::in_range<T>(v)) return false;
            out = static_cast<T>(v);
            return true;
        }
        if (d >= 0 && d < 18446744073709551616.0) {
            auto v = static_cast<std::uint64_t>(d);
            if (!std::in_range<T>(v)) return false;
            out = static_cast<T>(v);
            return true;
        }
        return false;
    }
    return false;
}

// Floats and doubles; the non-finite values travel as the strings "NaN", "Infinity", "-Infinity".
bool ReadDouble(const nlohmann::json& j, double& out);
bool ReadFloat(const nlohmann::json& j, float& out);
nlohmann::json WriteDouble(double value);

// Whole number in decimal digits, the fallback text of an enum value without a name.
bool ParseDecimal(std::string_view text, std::int64_t& out);
bool ParseDecimal(std::string_view text, std::uint64_t& out);
std::string_view TrimSpaces(std::string_view text);

template <class E>
std::string EnumToText(E value) {
    using U = std::underlying_type_t<E>;
    std::string text;
    bool found = false;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
        if (!found && D.value == value) {
            found = true;
            text = D.name;
        }
    });
    if (found) return text;
    if constexpr (IsFlags<E>::value) {
        // Greedy from the largest flag down; leftover bits fall back to the number.
        auto rest = static_cast<std::make_unsigned_t<U>>(static_cast<U>(value));
        std::vector<std::pair<std::make_unsigned_t<U>, const char*>> flags;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
            auto bits = static_cast<std::make_unsigned_t<U>>(static_cast<U>(D.value));
            if (bits != 0) flags.emplace_back(bits, D.name);
        });
        std::vector<const char*> names;
        std::stable_sort(flags.begin(), flags.end(), [](auto& a, auto& b) { return a.first > b.first; });
        for (auto& [bits, name] : flags) {
            if ((rest & bits) == bits && rest != 0) {
                rest &= ~bits;
                names.push_back(name);
            }
        }
        if (rest == 0 && !names.empty()) {
            // Smallest flag first.
            for (auto it = names.rbegin(); it != names.rend(); ++it) {
                if (!text.empty()) text += ',';
                text += *it;
            }
            return text;
        }
    }
    return std::to_string(static_cast<U>(value));
}

template <class E>
bool EnumFromText(std::string_view text, E& out) {
    using U = std::underlying_type_t<E>;
    auto single = [](std::string_view name, U& bits) {
        bool found = false;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
            if (!found && name == D.name) {
                found = true;
                bits = static_cast<U>(D.value);
            }
        });
        if (found) return true;
        if constexpr (std::is_signed_v<U>) {
            std::int64_t n = 0;
            if (!ParseDecimal(name, n) || !std::in_range<U>(n)) return false;
            bits = static_cast<U>(n);
        } else {
            std::uint64_t n = 0;
            if (!ParseDecimal(name, n) || !std::in_range<U>(n)) return false;
            bits = static_cast<U>(n);
        }
        return true;
    };
    U bits{};
    if constexpr (IsFlags<E>::value) {
        std::size_t start = 0;
        while (true) {
            std::size_t comma = text.find(',', start);
            auto part = TrimSpaces(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
            U one{};
            if (!single(part, one)) return false;
            bits = static_cast<U>(bits | one);
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
    } else {
        if (!single(text, bits)) return false;
    }
    out = static_cast<E>(bits);
    return true;
}

// Map keys that are written as object member names.
template <class K>
inline constexpr bool kIsTextKey = std::is_same_v<K, std::string> || kIsEnum<K>;

template <class K>
bool KeyFromName(const std::string& name, K& out) {
    if constexpr (std::is_same_v<K, std::string>) {
        out = name;
        return true;
    } else if constexpr (kIsEnum<K>) {
        return EnumFromText(name, out);
    } else if constexpr (kIsInteger<K>) {
        if constexpr (std::is_signed_v<K>) {
            std::int64_t n = 0;
            if (!ParseDecimal(name, n) || !std::in_range<K>(n)) return false;
            out = static_cast<K>(n);
        } else {
            std::uint64_t n = 0;
            if (!ParseDecimal(name, n) || !std::in_range<K>(n)) return false;
            out = static_cast<K>(n);
        }
        return true;
    } else {
        return false;
    }
}

template <class K>
std::string KeyName(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else {
        return EnumToText(key);
    }
}

template <class T>
void AddElement(T& container, typename T::value_type&& e) {
    if constexpr (kIsSpecOf<T, std::set> || kIsSpecOf<T, std::unordered_set>) {
        container.insert(std::move(e));
    } else {
        container.push_back(std::move(e));
    }
}

}  // namespace detail

// GCC warns falsely about reading an empty std::optional's payload once this is inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// The built-in kinds. Other types: specialise Codec.
template <class T, class>
struct Codec {
    static nlohmann::json Write(const T& value) {
        using namespace detail;
        if constexpr (std::is_same_v<T, nlohmann::json>) {
            return value;
        } else if constexpr (std::is_same_v<T, bool>) {
            return nlohmann::json(value);
        } else if constexpr (kIsInteger<T>) {
            if constexpr (std::is_signed_v<T>) {
                return nlohmann::json(static_cast<std::int64_t>(value));
            } else {
                return nlohmann::json(static_cast<std::uint64_t>(value));
            }
        } else if constexpr (std::is_same_v<T, float>) {
            return WriteDouble(FloatToWritten(value));
        } else if constexpr (std::is_same_v<T, double>) {
            return WriteDouble(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return nlohmann::json(value);
        } else if constexpr (kIsEnum<T>) {
            return nlohmann::json(EnumToText(value));
        } else if constexpr (kIsRecord<T>) {
            if constexpr (SerializationCallbackReceiver<T>) {
                T copy = value;
                copy.OnBeforeSerialize();
                return WriteMembers(copy);
            } else {
                return WriteMembers(value);
            }
        } else if constexpr (kIsSpecOf<T, std::optional>) {
            if (!value) return nullptr;
            return ToTree(*value);
        } else if constexpr (kIsPointer<T>) {
            static_assert(!std::is_polymorphic_v<typename T::element_type>,
                          "a pointer to a polymorphic type needs its own qel::json::Codec");
            if (!value) return nullptr;
            return ToTree(*value);
        } else if constexpr (kIsSequence<T> || IsStdArray<T>::value) {
            auto out = nlohmann::json::array();
            for (const auto& e : value) out.push_back(ToTree<typename T::value_type>(e));
            return out;
        } else if constexpr (kIsMap<T>) {
            using K = typename T::key_type;
            if constexpr (kIsTextKey<K>) {
                auto out = nlohmann::json::object();
                for (const auto& [k, v] : value) out[KeyName(k)] = ToTree(v);
                return out;
            } else {
                if (value.empty()) return nlohmann::json::object();
                auto out = nlohmann::json::array();
                for (const auto& [k, v] : value) {
                    auto pair = nlohmann::json::object();
                    pair["Key"] = ToTree(k);
                    pair["Value"] = ToTree(v);
                    out.push_back(std::move(pair));
                }
                return out;
            }
        } else {
            static_assert(kAlwaysFalse<T>, "no JSON codec for this type: describe it or specialise qel::json::Codec");
        }
    }

    static bool Read(const nlohmann::json& j, T& out) {
        using namespace detail;
        if constexpr (std::is_same_v<T, nlohmann::json>) {
            out = j;
            return true;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return false;
            out = j.get<bool>();
            return true;
        } else if constexpr (kIsInteger<T>) {
            return ReadInteger(j, out);
        } else if constexpr (std::is_same_v<T, float>) {
            return ReadFloat(j, out);
        } else if constexpr (std::is_same_v<T, double>) {
            return ReadDouble(j, out);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) return false;
            out = j.get_ref<const std::string&>();
            return true;
        } else if constexpr (kIsEnum<T>) {
            if (!j.is_string()) return false;
            return EnumFromText(j.get_ref<const std::string&>(), out);
        } else if constexpr (kIsRecord<T>) {
            if (!j.is_object()) return false;
            // Unknown members ("$type" included) are ignored; a type is never made from text.
            boost::mp11::mp_for_each<Members<T>>([&](auto D) {
                auto it = j.find(D.name);
                if (it != j.end()) FromTree(*it, out.*D.pointer);
            });
            if constexpr (SerializationCallbackReceiver<T>) out.OnAfterDeserialize();
            return true;
        } else if constexpr (kIsSpecOf<T, std::optional>) {
            if (j.is_null()) {
                out.reset();
                return true;
            }
            typename T::value_type v{};
            if (!FromTree(j, v)) return false;
            out = std::move(v);
            return true;
        } else if constexpr (kIsPointer<T>) {
            using E = typename T::element_type;
            static_assert(!std::is_polymorphic_v<E>,
                          "a pointer to a polymorphic type needs its own qel::json::Codec");
            if (j.is_null()) {
                out.reset();
                return true;
            }
            auto v = std::make_unique<E>();
            if (!FromTree(j, *v)) return false;
            out = std::move(v);
            return true;
        } else if constexpr (IsStdArray<T>::value) {
            if (!j.is_array() || j.size() != std::tuple_size_v<T>) return false;
            T tmp{};
            for (std::size_t i = 0; i < tmp.size(); ++i)
                if (!FromTree(j[i], tmp[i])) return false;
            out = std::move(tmp);
            return true;
        } else if constexpr (kIsSequence<T>) {
            if (!j.is_array()) return false;
            T tmp;
            if constexpr (kIsSpecOf<T, std::vector>) tmp.reserve(j.size());
            for (const auto& item : j) {
                typename T::value_type e{};
                if (!FromTree(item, e)) return false;
                AddElement(tmp, std::move(e));
            }
            out = std::move(tmp);
            return true;
        } else if constexpr (kIsMap<T>) {
            using K = typename T::key_type;
            using V = typename T::mapped_type;
            T tmp;
            if (j.is_object()) {
                for (auto it = j.begin(); it != j.end(); ++it) {
                    K k{};
                    V v{};
                    if (!KeyFromName(it.key(), k) || !FromTree(it.value(), v)) return false;
                    tmp.insert_or_assign(std::move(k), std::move(v));
                }
            } else if (j.is_array()) {
                for (const auto& pair : j) {
                    if (!pair.is_object()) return false;
                    auto key = pair.find("Key");
                    if (key == pair.end()) return false;
                    K k{};
                    V v{};
                    if (!FromTree(*key, k)) return false;
                    auto val = pair.find("Value");
                    if (val != pair.end() && !FromTree(*val, v)) return false;
                    tmp.insert_or_assign(std::move(k), std::move(v));  // a later pair wins
                }
            } else {
                return false;
            }
            out = std::move(tmp);
            return true;
        } else {
            static_assert(kAlwaysFalse<T>, "no JSON codec for this type: describe it or specialise qel::json::Codec");
        }
    }

private:
    static nlohmann::json WriteMembers(const T& value) {
        auto out = nlohmann::json::object();
        boost::mp11::mp_for_each<detail::Members<T>>([&](auto D) { out[D.name] = ToTree(value.*D.pointer); });
        return out;
    }
};

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace qel::json
