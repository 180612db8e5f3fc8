#include "progression/RankManager.h"

#include "engine/Statics.h"

namespace qel {
namespace {
struct RankState {
    engine::Event<RankType> onRankAchieve;
};
}  // namespace

engine::Event<RankType>& RankManager::OnRankAchieve() { return engine::Global<RankState>().onRankAchieve; }

void RankManager::OnFinishLevel() {}

}  // namespace qel
