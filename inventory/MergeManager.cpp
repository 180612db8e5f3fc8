#include "inventory/MergeManager.h"

#include "engine/Statics.h"

namespace qel {
namespace {
struct MergeState {
    engine::Event<int, const MergedData&> onMergedOneItemDataUnit;
};
}  // namespace

engine::Event<int, const MergedData&>& MergeManager::OnMergedOneItemDataUnit() {
    return engine::Global<MergeState>().onMergedOneItemDataUnit;
}

}  // namespace qel
