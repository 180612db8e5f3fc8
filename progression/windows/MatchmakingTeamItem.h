#pragma once
// One side of the opponent search: a name and an avatar.
#include "engine/Object.h"
#include "engine/ui/UI.h"

#include <string>

namespace qel {

class MatchmakingTeamItem : public engine::Component {
public:
    engine::Ref<engine::Image> avatarImage;
    engine::Ref<engine::Text> nickNameText;
    std::string defaultEnemyAvatarSprite;

    void UpdateItem(const std::string& nickname, const std::string& sprite);
    // The player's own name and avatar.
    void SetToPlayer();
    // The searching placeholder.
    void SetToStartEnemy();
};

}  // namespace qel
