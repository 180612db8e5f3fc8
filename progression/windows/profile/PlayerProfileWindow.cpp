/*
 * Fills the profile panel from the profile, rank and matchmaking managers and keeps it current.
 * Start wires the buttons, prepares the two editing panels, draws everything once and then listens
 * for profile changes. The editing panels never call back here: they change the profile through
 * its manager, whose event triggers UpdateWindow. The id is read once and kept, while the other
 * values are read again on each update.
 */
#include "progression/windows/profile/PlayerProfileWindow.h"

#include "engine/platform/Clipboard.h"
#include "engine/ui/UI.h"
#include "progression/MatchmakingSaveManager.h"
#include "progression/PlayerProfileSaveManager.h"
#include "progression/RankManager.h"
#include "progression/windows/profile/PlayerProfileChangeAvatar.h"
#include "progression/windows/profile/PlayerProfileChangeUserName.h"

#include <boost/describe/enum_to_string.hpp>

namespace qel {

void PlayerProfileWindow::Start() {
    if (auto* b = changeUserNameButton.get())
        b->onClick.Add(this, [this] {
            if (auto* panel = changeUserName.get()) panel->Show();
        });
    if (auto* b = changeAvatarButton.get())
        b->onClick.Add(this, [this] {
            if (auto* panel = changeAvatar.get()) panel->Show();
        });
    if (auto* b = copiedUserIdButton.get()) b->onClick.Add(this, [this] { OnCopyUserIdClick(); });
    // The editing panels do not wire themselves, so this must happen before either can react to
    // its buttons.
    if (auto* panel = changeUserName.get()) panel->Init();
    if (auto* panel = changeAvatar.get()) panel->Init();
    InitWindow();
    UpdateWindow();
    // From here on a change of name or avatar redraws the panel without the editing panels knowing
    // about it.
    PlayerProfileSaveManager::OnPlayerProfileUpdate().Add(this, [this] { UpdateWindow(); });
}

void PlayerProfileWindow::OnDestroy() {
    // The event belongs to the profile manager and outlives this component, so a handler left
    // behind would call into a destroyed object.
    PlayerProfileSaveManager::OnPlayerProfileUpdate().RemoveOwner(this);
    for (auto* b : {changeUserNameButton.get(), changeAvatarButton.get(), copiedUserIdButton.get()})
        if (b) b->onClick.RemoveOwner(this);
}

void PlayerProfileWindow::InitWindow() {
    playerID = PlayerProfileSaveManager::GetUserID();
    if (auto* t = playerIdText.get()) t->text = playerID;
}

// Writes the full state each time and keeps nothing from the previous call, so it can be repeated
// freely. Each widget is optional and skipped when absent.
void PlayerProfileWindow::UpdateWindow() {
    if (auto* t = userNameText.get()) {
        // A name is the player's own text, never markup.
        t->supportRichText = false;
        t->text = PlayerProfileSaveManager::GetUserName();
    }
    const RankType rank = RankManager::GetPlayerRank();
    const RankData* data = RankManager::GetRankData(rank);
    if (auto* t = currRankText.get()) {
        // The text is the name of the enum value itself; a value outside the described ones gives
        // an empty string. The None rank is replaced by its own wording below.
        const char* name = boost::describe::enum_to_string(rank, "");
        t->text = rank == RankType::None ? std::string("Unranked") : std::string(name);
    }
    // Without rank data the sprite name is cleared, so the picture of an earlier rank does not
    // stay.
    if (auto* img = currRankImage.get()) img->sprite = data ? data->Sprite : std::string();
    if (auto* t = winsCountText.get()) t->text = std::to_string(MatchmakingSaveManager::GetWinsCount());
    if (auto* img = avatarImage.get()) img->sprite = PlayerProfileSaveManager::GetAvatarSprite();
}

// Copies the stored id and not the label's text, so it works without a label, but only after
// InitWindow has filled it.
void PlayerProfileWindow::OnCopyUserIdClick() { engine::Clipboard::SetText(playerID); }

}  // namespace qel
