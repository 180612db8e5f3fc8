/*
 * Writes a name and an avatar into one side of the search window; the player and placeholder
 * presets both go through UpdateItem.
 */
#include "progression/windows/MatchmakingTeamItem.h"

#include "progression/PlayerProfileSaveManager.h"

namespace qel {

void MatchmakingTeamItem::UpdateItem(const std::string& nickname, const std::string& sprite) {
    if (auto* text = nickNameText.get()) text->text = nickname;
    if (auto* image = avatarImage.get()) image->sprite = sprite;
}

void MatchmakingTeamItem::SetToPlayer() {
    UpdateItem(PlayerProfileSaveManager::GetUserName(), PlayerProfileSaveManager::GetAvatarSprite());
}

// The placeholder stays until UpdateItem is called again with the opponent's own name and avatar.
void MatchmakingTeamItem::SetToStartEnemy() { UpdateItem("Enemy", defaultEnemyAvatarSprite); }

}  // namespace qel
