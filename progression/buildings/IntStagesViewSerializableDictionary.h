#pragma once
// Scene data: a stages view per int key (a building stage, a place), stored as two lists.
#include "core/serialization/SerializedDictionary.h"
#include "engine/Object.h"
#include "progression/buildings/StagesView.h"

namespace qel {

class IntStagesViewSerializableDictionary : public SerializedDictionary<int, engine::Ref<StagesView>> {};

}  // namespace qel
