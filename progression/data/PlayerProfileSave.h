#pragma once
// The player's profile: id, shown name and avatar.
#include <boost/describe.hpp>

#include <string>

namespace qel {

struct PlayerProfileSave {
    static constexpr const char* SaveKey = "PlayerProfileSave";
    std::string UserID;
    std::string UserName;
    std::string AvatarSprite;  // the picture's name
    int AvatarSpriteIndex = 0;
};
BOOST_DESCRIBE_STRUCT(PlayerProfileSave, (), (UserID, UserName, AvatarSprite, AvatarSpriteIndex))

}  // namespace qel
