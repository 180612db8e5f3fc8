/*
 * Loads the AI personalities once into shared state and answers queries from it. The queries reach
 * that state through Loaded, which fills it on first use, while Check reads the files afresh and
 * leaves it alone.
 */
#include "battle/ai/AIBehaviourTypes.h"

#include "battle/ai/AIRandom.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"

namespace qel {
namespace {
struct BehaviourState {
    bool loaded = false;
    std::vector<std::shared_ptr<const AIBehaviourAsset>> behaviours;
    std::map<int, std::vector<AIBehaviourType>> actionMap;
};
BehaviourState& S() { return engine::Global<BehaviourState>(); }

// Skips only files that cannot be read; one with bad content still yields an asset, perhaps
// without traits.
std::vector<AIBehaviourAsset> ReadAll(std::vector<std::string>* problems) {
    std::vector<AIBehaviourAsset> out;
    for (auto& file : engine::Resources::List(AIBehaviourTypes::folderPath, engine::Resources::JsonKind())) {
        auto text = engine::Resources::ReadText(file.fullPath);
        if (!text) {
            if (problems) problems->push_back(file.path + ": cannot read the file");
            continue;
        }
        out.push_back(AIBehaviourAsset::Read(file.path, *text, problems));
    }
    return out;
}

BehaviourState& Loaded() {
    auto& s = S();
    if (s.loaded) return s;
    // Set before the reading, so loading is tried once even if the folder turns out empty.
    s.loaded = true;
    using T = AIBehaviourType;
    s.actionMap = {
        {0, {T::OneTarget, T::DiffTarget}},
        {1, {T::TeamBuffer, T::DontLikeAbilities}},
        {2, {T::TeamBuffer, T::Runner, T::BarricadeLover, T::FirstLine, T::BackLine, T::Spreader}},
    };
    // Problems are dropped here; Check is the way to see them.
    for (auto& asset : ReadAll(nullptr)) s.behaviours.push_back(std::make_shared<const AIBehaviourAsset>(std::move(asset)));
    return s;
}
}  // namespace

const std::vector<std::shared_ptr<const AIBehaviourAsset>>& AIBehaviourTypes::Behaviours() { return Loaded().behaviours; }

std::shared_ptr<const AIBehaviourAsset> AIBehaviourTypes::GetRandomBehaviour() {
    const auto& all = Behaviours();
    if (all.empty()) {
        engine::Log::Error("Missing enemy behaviours");
        return nullptr;
    }
    // The upper bound is exclusive, so this draws 0 to 4 and goes on only with 0. With four assets
    // each has a chance of 1 in 20.
    if (AIRandom::Range(0, 5) != 0) return nullptr;
    return all[static_cast<std::size_t>(AIRandom::Range(0, static_cast<int>(all.size())))];
}

std::shared_ptr<const AIBehaviourAsset> AIBehaviourTypes::Find(std::string_view path) {
    for (auto& asset : Behaviours())
        if (asset->path == path) return asset;
    return nullptr;
}

const std::map<int, std::vector<AIBehaviourType>>& AIBehaviourTypes::ActionTypeToBehaviourType() {
    return Loaded().actionMap;
}

// Counts problems, not files: one asset with two unknown names adds 2.
int AIBehaviourTypes::Check(std::ostream& out) {
    std::vector<std::string> problems;
    ReadAll(&problems);
    for (auto& p : problems) out << p << '\n';
    return static_cast<int>(problems.size());
}

}  // namespace qel
