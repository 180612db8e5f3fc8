/*
 * Finds a scene's row in a fixed table and builds the AI settings from it, resolving the behaviour
 * by its path.
 */
#include "battle/ai/AISceneSettings.h"

#include "battle/ai/AIBehaviourTypes.h"

namespace qel {
namespace {
struct Row {
    std::string_view scene;
    float accuracy, skill;
    std::string_view behaviour;  // resource path, empty for none
};
constexpr Row kRows[] = {
    {"VokTutor1", 0.33f, 0.33f, ""},
    {"VokTutor2", 0.33f, 0.33f, ""},
    {"VokTutor3", 0.33f, 0.33f, ""},
    {"VokTutor4", 0.33f, 0.33f, ""},
    {"VokLevel2", 0.379f, 0.43f, "Data/AI/Runner.json"},
    {"VokSmall", 0.393f, 0.459f, "Data/AI/BarricadeLover.json"},
    {"Vok", 0.414f, 0.501f, ""},
    {"VokLevel3", 0.456f, 0.587f, "Data/AI/RunnerBarricadeLover.json"},
};
}  // namespace

std::optional<AISettings> AISceneSettings::For(std::string_view scene) {
    // The whole name has to match, so "Vok" does not pick up the row of "VokSmall".
    for (const auto& row : kRows)
        if (row.scene == scene) {
            AISettings settings{row.accuracy, row.skill, nullptr};
            // With an empty path the behaviour stays null and no lookup is made.
            if (!row.behaviour.empty()) settings.AIBehaviour = AIBehaviourTypes::Find(row.behaviour);
            return settings;
        }
    return std::nullopt;
}

}  // namespace qel
