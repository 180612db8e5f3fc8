/*
 * Keeps one shared list of handles per team and hands out plain pointers to the personages that
 * still exist. Teams sit in a vector and are found by linear search, which preserves the order
 * they were first added. Creation appends through TeamOf, which makes a missing team, while
 * queries use FindTeam and never add one.
 */
#include "battle/personages/InGamePersonagesManager.h"

#include "battle/personages/InGamePersonage.h"
#include "battle/personages/InGamePersonageCreator.h"
#include "engine/Statics.h"
#include "progression/QuestTarget.h"

#include <utility>

namespace qel {
namespace {
using Team = std::vector<engine::Ref<InGamePersonage>>;
struct Registry {
    // Team id -> its personages, teams in the order they were first added.
    std::vector<std::pair<int, Team>> personages;
};
Registry& S() { return engine::Global<Registry>(); }

// The pointer leads into the registry's vector, so it holds only until another team is appended.
Team* FindTeam(int teamId) {
    for (auto& [id, team] : S().personages)
        if (id == teamId) return &team;
    return nullptr;
}
Team& TeamOf(int teamId) {
    if (auto* team = FindTeam(teamId)) return *team;
    return S().personages.emplace_back(teamId, Team{}).second;
}
// Skips handles whose personage is gone, without removing them from the list.
void AppendExisting(const Team& team, std::vector<InGamePersonage*>& out) {
    for (auto& p : team)
        if (auto* personage = p.get()) out.push_back(personage);
}
}  // namespace

void InGamePersonagesManager::CreatePersonages(int teamId, const PlayerConfig& playerConfig) {
    // Clears the handles but keeps the team's entry, so its place in the -1 order does not change.
    TeamOf(teamId).clear();
    for (auto& config : playerConfig.Personages) CreatePersonage(teamId, config);
}

InGamePersonage* InGamePersonagesManager::CreatePersonage(int teamId, const PersonageConfig& config) {
    auto* personage = InGamePersonageCreator::CreatePersonage(config);
    // Created after the lookup: a new team's list must exist even when the build failed.
    auto& team = TeamOf(teamId);
    if (personage) team.emplace_back(personage);
    // The opponent's soldiers are what "Kill" quests count.
    if (personage && teamId == 1) personage->gameObject()->AddComponent<QuestTarget>()->FirstName = "Enemy";
    return personage;
}

std::optional<std::vector<InGamePersonage*>> InGamePersonagesManager::GetPersonages(int teamId) {
    std::vector<InGamePersonage*> out;
    // This branch never yields nullopt: with no teams at all the result is an empty list. A known
    // team whose personages are all gone likewise gives an empty list, not nullopt.
    if (teamId == -1) {
        for (auto& [id, team] : S().personages) AppendExisting(team, out);
        return out;
    }
    auto* team = FindTeam(teamId);
    if (!team) return std::nullopt;
    AppendExisting(*team, out);
    return out;
}

// True even for a team whose list is empty, for example after a failed build.
bool InGamePersonagesManager::HasTeam(int teamId) { return FindTeam(teamId) != nullptr; }

}  // namespace qel
