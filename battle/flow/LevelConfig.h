#pragma once
// The set-up of one battle: per team (0 the player, 1 the AI) a side with its personages in
// the order they are created and take turns, and for the AI's side its settings. The battle
// set-up generator fills it; a level scene may carry a fixed one for test battles.
#include "battle/personages/PersonageConfig.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qel {

// The AI's list of behaviour traits; built with the AI player.
struct AIBehaviourAsset;

struct AISettings {
    float Accuracy = 0;  // 0..1: how close throws land to their aim point
    float Skill = 0;     // 0..1: how well moves, targets and abilities are picked
    std::shared_ptr<const AIBehaviourAsset> AIBehaviour;  // may be none
};

struct PlayerConfig {
    std::string PlayerName;
    std::vector<PersonageConfig> Personages;
    std::optional<::qel::AISettings> AISettings;  // the AI's side only
};

struct LevelConfig {
    float UnitsPowerMultiplier = 1;  // carried along; no battle rule reads it
    float ExperienceReward = 100;
    // Team id -> side, in insertion order (the battle creates the sides in this order).
    std::vector<std::pair<int, PlayerConfig>> Players;

    // Replaces the side of a team already present, else appends it.
    void SetPlayer(int teamId, PlayerConfig side) {
        for (auto& [id, config] : Players)
            if (id == teamId) {
                config = std::move(side);
                return;
            }
        Players.emplace_back(teamId, std::move(side));
    }
    const PlayerConfig* Player(int teamId) const {
        for (auto& [id, config] : Players)
            if (id == teamId) return &config;
        return nullptr;
    }
};

}  // namespace qel
