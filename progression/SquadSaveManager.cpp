#include "progression/SquadSaveManager.h"

#include "engine/Statics.h"

namespace qel {
namespace {
struct SquadState {
    engine::Event<int, int> onUpdateSquad;
};
}  // namespace

engine::Event<int, int>& SquadSaveManager::OnUpdateSquad() { return engine::Global<SquadState>().onUpdateSquad; }

}  // namespace qel
