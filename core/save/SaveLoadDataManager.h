#pragma once
// The save store: every service keeps its player state here as text under its own key.
// Save only changes memory; SaveAll writes the file.
#include "core/save/ISaveLoadDataManager.h"
#include "core/serialization/EasySerializer.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace qel {

namespace save_detail {
template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};
// Strings are stored as their raw text, never JSON-quoted.
template <class T>
inline constexpr bool IsText = std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
                               std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>;
}  // namespace save_detail

class SaveLoadDataManager {
public:
    using OverrideMap = std::map<std::string, nlohmann::json>;
    using MainKey = std::pair<std::string, std::string>;

    static void Save(const std::string& key, const std::string& data);
    // An empty mainKey means the plain key.
    static void Save(const std::string& mainKey, const std::string& key, const std::string& data);
    static std::string Load(const std::string& key);
    static std::string Load(const std::string& mainKey, const std::string& key);
    static bool Contains(const std::string& key);
    static void RemoveKey(const std::string& key);
    static void ClearAll();
    static void SaveAll(bool isQuitSave = true);

    template <class T>
    static void Save(const std::string& key, const T& data) {
        Save(key, ToText(data));
    }
    template <class T>
    static void Save(const std::string& mainKey, const std::string& key, const T& data) {
        Save(mainKey, key, ToText(data));
    }
    template <class T>
    static void Save(const MainKey& keys, const T& data) {
        Save(keys.first, keys.second, ToText(data));
    }

    // Empty, absent or unreadable text gives T{}.
    template <class T>
    static T Load(const std::string& key) {
        return FromText<T>(key, Load(key));
    }
    template <class T>
    static T Load(const std::string& mainKey, const std::string& key) {
        return FromText<T>(key, Load(mainKey, key));
    }
    template <class T>
    static T Load(const MainKey& keys) {
        return Load<T>(keys.first, keys.second);
    }

    static void KostulKeySave(const std::string& key);
    static void SyncSave(std::function<void()> onComplete);
    static void OnSyncComplete(std::optional<OverrideMap> saveData);

    // The backend, created on first use (which reads the save file).
    static ISaveLoadDataManager& DataSaver();

    template <class T>
    static std::string ToText(const T& data) {
        if constexpr (save_detail::IsText<T>) {
            if constexpr (std::is_pointer_v<T>) {
                if (data == nullptr) return "null";
            }
            return std::string(std::string_view(data));
        } else if constexpr (save_detail::IsOptional<T>::value || save_detail::IsSharedPtr<T>::value) {
            if (!data) return "null";
            return ToText(*data);
        } else {
            return EasySerializer::Serialize<T>(data);
        }
    }

    template <class T>
    static T FromText(const std::string& key, const std::string& text) {
        if (text.empty()) return T{};
        try {
            if constexpr (std::is_same_v<T, std::string>) {
                return text;
            } else if constexpr (save_detail::IsOptional<T>::value || save_detail::IsSharedPtr<T>::value) {
                using U = std::remove_cvref_t<decltype(*std::declval<T&>())>;
                if (text == "null") return T{};
                // A stored string is raw text, not JSON, so it always reads.
                if constexpr (std::is_same_v<U, std::string>) {
                    if constexpr (save_detail::IsOptional<T>::value) return T(text);
                    else return std::make_shared<U>(text);
                } else {
                    // The reader answers null for text that does not read: a nullable value that
                    // failed to load is absent, not a default-built one.
                    return EasyDeserializer::Deserialize<T>(std::string_view(text));
                }
            } else {
                return EasyDeserializer::Deserialize<T>(std::string_view(text));
            }
        } catch (const std::exception& e) {
            engine::Log::Error("[SaveLoadDataManager] => Load {} failed: {}", key, e.what());
            return T{};
        }
    }
};

}  // namespace qel
