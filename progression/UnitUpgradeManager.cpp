#include "progression/UnitUpgradeManager.h"

#include "engine/Statics.h"

namespace qel {
namespace {
struct UnitUpgradeState {
    engine::Event<int> onOpenUnit;
    engine::Event<int, int> onUnitUpgrade;
};
UnitUpgradeState& S() { return engine::Global<UnitUpgradeState>(); }
}  // namespace

engine::Event<int>& UnitUpgradeManager::OnOpenUnit() { return S().onOpenUnit; }
engine::Event<int, int>& UnitUpgradeManager::OnUnitUpgrade() { return S().onUnitUpgrade; }

}  // namespace qel
