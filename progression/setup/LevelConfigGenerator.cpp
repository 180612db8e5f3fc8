#include "progression/setup/LevelConfigGenerator.h"

#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"

namespace qel {
namespace {
PersonageConfig BaseConfig(int personageId, int teamId) {
    PersonageConfig config;
    config.PersonageId = personageId;
    config.TeamId = teamId;
    auto record = EntitiesDataManager::GetComponent<PersonageComponentData>(personageId);
    if (!record.Abilities.empty()) config.AvailableAbilities.push_back(record.Abilities.front());
    return config;
}
}  // namespace

LevelConfig LevelConfigGenerator::GetLevelConfig(int /*level*/) {
    LevelConfig config;
    EntitiesDataManager::Initialization();
    const auto* ids = EntitiesDataManager::GetEntitiesByTypeIds(EntityType::Personage);
    if (!ids || ids->empty()) return config;
    PlayerConfig player;
    player.Personages.push_back(BaseConfig(ids->front(), 0));
    PlayerConfig enemy;
    enemy.PlayerName = "BOT";
    enemy.Personages.push_back(BaseConfig(ids->size() > 1 ? (*ids)[1] : ids->front(), 1));
    enemy.AISettings = AISettings{};
    config.SetPlayer(0, std::move(player));
    config.SetPlayer(1, std::move(enemy));
    return config;
}

}  // namespace qel
