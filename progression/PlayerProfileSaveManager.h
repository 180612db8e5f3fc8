#pragma once
// The player's id, name and avatar (one of the opponents' avatar pictures), saved as
// "PlayerProfileSave"; every change is announced.
#include "engine/Event.h"
#include "progression/data/PlayerProfileSave.h"

#include <string>

namespace qel {

class PlayerProfileSaveManager {
public:
    static constexpr int kMaxUserNameLength = 12;

    static engine::Event<>& OnPlayerProfileUpdate();
    static void LoadSave();
    static void Save();
    static PlayerProfileSave CreateDefaultSave();

    static const std::string& GetUserID();
    static const std::string& GetUserName();
    static int GetAvatarSpriteIndex();
    // The avatar at the saved index; the first one when the list no longer holds it, empty
    // for an empty list.
    static std::string GetAvatarSprite();

    static void ChangeUserName(const std::string& newUserName);
    static void ChangeAvatar(int avatarIndex);
    static void ChangeAvatar(const std::string& avatar);

    // 1 to 12 characters, counted as code points of the UTF-8 text.
    static bool IsCorrectUserName(const std::string& name);
    static int CountCharacters(const std::string& text);
};

}  // namespace qel
