/*
 * Holds the player's profile in one shared state that loads itself on first access and is written
 * back on the save event. When no usable record exists, a default profile is built from a new
 * GUID. Getters read the state, and the Change methods store a value and then raise the update
 * event. The avatar list comes from the matchmaking data and is fetched anew for each lookup, so a
 * saved index is checked against the current list.
 */
#include "progression/PlayerProfileSaveManager.h"

#include "core/app/ApplicationLoader.h"
#include "core/data/EntitiesDataManager.h"
#include "core/data/ManagerRecords.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Guid.h"
#include "engine/Random.h"
#include "engine/Statics.h"

#include <fmt/format.h>

namespace qel {
namespace {
struct ProfileState {
    bool initialized = false;
    PlayerProfileSave save;
    engine::Event<> onUpdate;
};
// The accessors and Change methods come through here. LoadSave and Save take the global state
// directly: LoadSave runs inside this set-up, and Save is hooked only after the load.
ProfileState& S() {
    auto& s = engine::Global<ProfileState>();
    if (!s.initialized) {
        s.initialized = true;
        PlayerProfileSaveManager::LoadSave();
        ApplicationLoader::SaveEvent().Remove(&PlayerProfileSaveManager::Save);
        ApplicationLoader::SaveEvent().Add(&PlayerProfileSaveManager::Save);
    }
    return s;
}
// Returns a copy, so the list stays valid after the data pointer is released; missing data reads
// as an empty list.
std::vector<std::string> Avatars() {
    auto data = EntitiesDataManager::GetManagerData<MatchmakingManagerData>();
    return data ? data->EnemyRandomAvatars : std::vector<std::string>{};
}
}  // namespace

engine::Event<>& PlayerProfileSaveManager::OnPlayerProfileUpdate() { return S().onUpdate; }

void PlayerProfileSaveManager::LoadSave() {
    auto& s = engine::Global<ProfileState>();
    if (SaveLoadDataManager::Contains(PlayerProfileSave::SaveKey)) {
        s.save = SaveLoadDataManager::Load<PlayerProfileSave>(PlayerProfileSave::SaveKey);
        // An unreadable record reads as the empty one: a profile always has an id.
        if (!s.save.UserID.empty()) return;
    }
    s.save = CreateDefaultSave();
}

void PlayerProfileSaveManager::Save() {
    SaveLoadDataManager::Save(PlayerProfileSave::SaveKey, engine::Global<ProfileState>().save);
}

PlayerProfileSave PlayerProfileSaveManager::CreateDefaultSave() {
    PlayerProfileSave save;
    const auto guid = engine::Guid::NewGuid();
    // The id is the first 12 characters of the GUID's text.
    save.UserID = guid.ToString().substr(0, 12);
    // Not from the game's generator: a profile made when a window first shows must not
    // shift the draws of the battle that follows.
    engine::SeededRandom rnd(static_cast<std::uint32_t>(guid.GetHashCode()));
    // Seven letters and a four-digit number make 11 characters, within the limit of 12 that
    // IsCorrectUserName checks.
    save.UserName = fmt::format("Kestrow{0}", rnd.Next(1000, 9999));
    auto avatars = Avatars();
    if (!avatars.empty()) save.AvatarSprite = avatars.front();
    save.AvatarSpriteIndex = 0;
    return save;
}

// The references returned here point into the live profile: a name held across ChangeUserName
// shows the new text.
const std::string& PlayerProfileSaveManager::GetUserID() { return S().save.UserID; }
const std::string& PlayerProfileSaveManager::GetUserName() { return S().save.UserName; }
int PlayerProfileSaveManager::GetAvatarSpriteIndex() { return S().save.AvatarSpriteIndex; }

std::string PlayerProfileSaveManager::GetAvatarSprite() {
    const int index = S().save.AvatarSpriteIndex;
    auto avatars = Avatars();
    if (avatars.empty()) return {};
    if (index < 0 || index >= static_cast<int>(avatars.size())) return avatars.front();
    return avatars[static_cast<std::size_t>(index)];
}

// Stores the text as given; the length rule lives in IsCorrectUserName, which a caller asks
// beforehand.
void PlayerProfileSaveManager::ChangeUserName(const std::string& newUserName) {
    S().save.UserName = newUserName;
    S().onUpdate.Invoke();
}

// Takes any index; GetAvatarSprite falls back to the first picture when it lies outside the list.
void PlayerProfileSaveManager::ChangeAvatar(int avatarIndex) {
    S().save.AvatarSpriteIndex = avatarIndex;
    S().onUpdate.Invoke();
}

void PlayerProfileSaveManager::ChangeAvatar(const std::string& avatar) {
    S().save.AvatarSprite = avatar;
    S().onUpdate.Invoke();
}

// Counts the bytes that begin a UTF-8 character: "Zoë" is 4 bytes long, its last byte is a
// continuation byte, and the result is 3.
int PlayerProfileSaveManager::CountCharacters(const std::string& text) {
    int count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;  // continuation bytes belong to the character before
    return count;
}

bool PlayerProfileSaveManager::IsCorrectUserName(const std::string& name) {
    const int n = CountCharacters(name);
    return n >= 1 && n <= kMaxUserNameLength;
}

}  // namespace qel
