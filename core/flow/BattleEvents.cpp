/*
 * Keeps the battle's start event in engine::Global state and hands out a reference to it.
 */
#include "core/flow/BattleEvents.h"

#include "engine/Statics.h"

namespace qel {
namespace {
struct BattleEventsState {
    engine::Event<> onStartLevel;
};
}  // namespace

engine::Event<>& BattleEvents::OnStartLevel() { return engine::Global<BattleEventsState>().onStartLevel; }

}  // namespace qel
