#pragma once
// Stops game time while at least one pause source is held.
#include "engine/Event.h"

#include <set>
#include <string>

namespace qel {

class PauseManager {
public:
    static constexpr int DefaultTimeScale = 1;

    static void Pause(const std::string& sourceKey);
    static void Unpause(const std::string& sourceKey);
    static void ForceUnpauseAll();
    static bool isPause();

    static engine::Event<>& OnPause();
    static engine::Event<>& OnUnPause();

    static const std::set<std::string>& pauseSources();
    static float currentTimeScale();
};

}  // namespace qel
