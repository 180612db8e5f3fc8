/*
 * Turns the unit level map into JSON and back, and repairs the order of its entries from the raw
 * text. Reading goes through ReadUnits, which yields a whole map or nothing; RestoreTextOrder then
 * works on a map that has already been read.
 */
#include "progression/data/UnitUpgradeSave.h"

#include <algorithm>
#include <optional>

namespace qel {
namespace {
bool Has(const OrderedMap<int, int>& map, int id) {
    return std::any_of(map.begin(), map.end(), [id](const auto& e) { return e.Key == id; });
}

// One unreadable entry rejects the whole map, so the caller keeps its old one instead of a partial
// list. A pair without "Value" counts as level 0, but a pair without "Key" fails.
std::optional<OrderedMap<int, int>> ReadUnits(const nlohmann::json& j) {
    OrderedMap<int, int> out;
    if (j.is_array()) {
        for (const auto& pair : j) {
            if (!pair.is_object()) return std::nullopt;
            auto key = pair.find("Key");
            if (key == pair.end()) return std::nullopt;
            int id = 0, level = 0;
            if (!json::FromTree(*key, id)) return std::nullopt;
            auto value = pair.find("Value");
            if (value != pair.end() && !json::FromTree(*value, level)) return std::nullopt;
            if (!Has(out, id)) out.push_back({id, level});
        }
        return out;
    }
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            int id = 0, level = 0;
            if (!json::detail::KeyFromName(it.key(), id) || !json::FromTree(it.value(), level)) return std::nullopt;
            if (!Has(out, id)) out.push_back({id, level});
        }
        return out;
    }
    return std::nullopt;
}
}  // namespace

// Builds the reordered list aside and takes levels from the entries already read, not from the
// text. For entries 173, 186 and a text that lists 186 first, the result is 186, 173.
void RestoreTextOrder(std::string_view text, OrderedMap<int, int>& unitsLevel) {
    // Fewer than two entries have no order to lose, so the second parse is skipped.
    if (unitsLevel.size() < 2) return;
    auto tree = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!tree.is_object()) return;
    auto units = tree.find("UnitsLevel");
    if (units == tree.end() || !units->is_object()) return;
    OrderedMap<int, int> ordered;
    for (auto it = units->begin(); it != units->end(); ++it) {
        int id = 0;
        if (!json::detail::KeyFromName(it.key(), id)) return;
        auto found = std::find_if(unitsLevel.begin(), unitsLevel.end(), [id](const auto& e) { return e.Key == id; });
        if (found == unitsLevel.end()) return;
        if (!Has(ordered, id)) ordered.push_back(*found);
    }
    // The sizes differ when the text lists fewer ids than were read; swapping then would drop
    // units, so the old order stays.
    if (ordered.size() == unitsLevel.size()) unitsLevel = std::move(ordered);
}

}  // namespace qel

namespace qel::json {

nlohmann::json Codec<::qel::UnitUpgradeSave, void>::Write(const ::qel::UnitUpgradeSave& value) {
    auto units = nlohmann::json::object();
    if (!value.UnitsLevel.empty()) {
        units = nlohmann::json::array();
        for (const auto& [id, level] : value.UnitsLevel) units.push_back({{"Key", id}, {"Value", level}});
    }
    auto out = nlohmann::json::object();
    out["UnitsLevel"] = std::move(units);
    return out;
}

bool Codec<::qel::UnitUpgradeSave, void>::Read(const nlohmann::json& j, ::qel::UnitUpgradeSave& out) {
    if (!j.is_object()) return false;
    // A member that cannot be read keeps its value, as every record's members do.
    if (auto it = j.find("UnitsLevel"); it != j.end()) {
        if (auto units = ReadUnits(*it)) out.UnitsLevel = std::move(*units);
    }
    return true;
}

}  // namespace qel::json
