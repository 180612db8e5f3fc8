#include "progression/OneOfThreeManager.h"

#include "engine/Statics.h"

namespace qel {
namespace {
struct ChestState {
    engine::Event<int> onClaim;
};
}  // namespace

engine::Event<int>& OneOfThreeManager::OnOneOfThreeRewardsClaim() { return engine::Global<ChestState>().onClaim; }

}  // namespace qel
