#pragma once
// Static fronts that turn records into compact JSON text and back. They never throw:
// a failure is logged and answered with "" or a default-constructed value.
#include "core/serialization/JsonCodec.h"

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace qel {

namespace detail {
// Logging that cannot itself throw out of a catch block.
void LogCodecException(const std::exception& e) noexcept;
void LogCodecError(const char* who, const char* what, const std::type_info& type) noexcept;
}  // namespace detail

class EasySerializer {
public:
    EasySerializer() = delete;

    template <class T>
    static std::string Serialize(const T& obj) {
        try {
            return json::Print(json::ToTree(obj));
        } catch (const std::exception& e) {
            detail::LogCodecException(e);
        } catch (...) {
            detail::LogCodecError("EasySerializer", "unknown failure while writing", typeid(T));
        }
        return {};
    }
};

class EasyDeserializer {
public:
    EasyDeserializer() = delete;

    template <class T>
    static T Deserialize(std::string_view text) {
        try {
            return Deserialize<T>(json::Parse(text));
        } catch (const std::exception& e) {
            detail::LogCodecException(e);
        } catch (...) {
            detail::LogCodecError("EasyDeserializer", "unknown failure while reading", typeid(T));
        }
        return T{};
    }

    // Exact matches for text, so a std::string argument is not ambiguous with the tree.
    template <class T>
    static T Deserialize(const std::string& text) {
        return Deserialize<T>(std::string_view(text));
    }
    template <class T>
    static T Deserialize(const char* text) {
        return Deserialize<T>(std::string_view(text == nullptr ? "" : text));
    }

    template <class T>
    static T Deserialize(const nlohmann::json& tree) {
        try {
            T value{};
            if (json::FromTree(tree, value)) return value;
            detail::LogCodecError("EasyDeserializer", "JSON value cannot be read as", typeid(T));
        } catch (const std::exception& e) {
            detail::LogCodecException(e);
        } catch (...) {
            detail::LogCodecError("EasyDeserializer", "unknown failure while reading", typeid(T));
        }
        return T{};
    }
};

}  // namespace qel
