#pragma once
// The profile panel of the settings window: name, id (copied with a tap), avatar, rank and
// wins, with the two panels that change name and avatar.
#include "engine/Object.h"

#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qel {

class PlayerProfileChangeAvatar;
class PlayerProfileChangeUserName;

class PlayerProfileWindow : public engine::Component {
public:
    engine::Ref<engine::Button> changeUserNameButton;
    engine::Ref<engine::Button> changeAvatarButton;
    engine::Ref<engine::Button> copiedUserIdButton;
    engine::Ref<engine::Image> avatarImage;
    engine::Ref<engine::Text> userNameText;
    engine::Ref<engine::Text> playerIdText;
    engine::Ref<engine::Text> winsCountText;
    engine::Ref<engine::Text> currRankText;
    engine::Ref<engine::Image> currRankImage;
    engine::Ref<PlayerProfileChangeUserName> changeUserName;
    engine::Ref<PlayerProfileChangeAvatar> changeAvatar;
    std::string playerID;

    void Start() override;
    void OnDestroy() override;

    void InitWindow();
    void UpdateWindow();
    void OnCopyUserIdClick();
};

}  // namespace qel
