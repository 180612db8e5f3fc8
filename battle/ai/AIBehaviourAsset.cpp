/*
 * Turns the JSON text of one AI personality into a list of traits. Read keeps whatever is usable
 * and describes the rest in the caller's problem list, so it returns an asset even for broken
 * text.
 */
#include "battle/ai/AIBehaviourAsset.h"

#include "core/serialization/JsonCodec.h"

#include <boost/describe/enum_from_string.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>

namespace qel {

// False also when the file gave no list.
bool AIBehaviourAsset::Contains(AIBehaviourType type) const {
    return Behaviours && std::find(Behaviours->begin(), Behaviours->end(), type) != Behaviours->end();
}

std::vector<AIBehaviourType> AIBehaviourAsset::AllBehaviours() {
    std::vector<AIBehaviourType> out;
    // Walks the names in BOOST_DESCRIBE_ENUM, so a new trait has to be added there too.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<AIBehaviourType>>(
        [&](auto e) { out.push_back(e.value); });
    return out;
}

AIBehaviourAsset AIBehaviourAsset::Read(std::string path, std::string_view text, std::vector<std::string>* problems) {
    AIBehaviourAsset asset;
    asset.path = std::move(path);
    auto report = [&](std::string what) {
        if (problems) problems->push_back(asset.path + ": " + std::move(what));
    };
    nlohmann::json tree;
    try {
        tree = json::Parse(text);
    } catch (const std::exception& e) {
        report(std::string("file is not JSON (") + e.what() + ")");
        return asset;
    }
    if (!tree.is_object()) {
        report("an AI behaviour asset is an object with a \"Behaviours\" list");
        return asset;
    }
    auto it = tree.find("Behaviours");
    // A missing or null list is no problem and leaves Behaviours unset, while [] gives an empty
    // list.
    if (it == tree.end() || it->is_null()) return asset;
    if (!it->is_array()) {
        report("Behaviours: not a list");
        return asset;
    }
    asset.Behaviours.emplace();
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& item = (*it)[i];
        AIBehaviourType value{};
        // Only names count: ["Runner", 5] keeps Runner and reports Behaviours[1].
        if (!item.is_string() || !boost::describe::enum_from_string(item.get<std::string>().c_str(), value)) {
            report("Behaviours[" + std::to_string(i) + "]: unknown value " + item.dump());
            continue;
        }
        asset.Behaviours->push_back(value);
    }
    return asset;
}

}  // namespace qel
