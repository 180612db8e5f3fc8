/*
 * Lets the player browse a list of pictures and store the chosen one by its index. Init wires the
 * buttons and the pager, Show sets the pager to the saved avatar, and each pager step goes through
 * Pick, which updates the preview and the pending choice. Nothing reaches the profile until the
 * change button is pressed; the other two buttons just hide the panel.
 */
#include "progression/windows/profile/PlayerProfileChangeAvatar.h"

#include "core/data/EntitiesDataManager.h"
#include "core/data/ManagerRecords.h"
#include "engine/ui/UI.h"
#include "progression/PlayerProfileSaveManager.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/widgets/Controls.h"

#include <vector>

namespace qel {
namespace {
// Returns a fresh copy on each call, and an empty list when the data record is missing, so callers
// need no null check.
std::vector<std::string> Avatars() {
    auto data = EntitiesDataManager::GetManagerData<MatchmakingManagerData>();
    return data ? data->EnemyRandomAvatars : std::vector<std::string>{};
}
}  // namespace

// Adds handlers without removing earlier ones, so it should run once per component.
void PlayerProfileChangeAvatar::Init() {
    if (auto* b = backTapCloseButton.get()) b->onClick.Add(this, [this] { Hide(); });
    if (auto* b = changeButton.get()) b->onClick.Add(this, [this] { OnChangeButtonClick(); });
    if (auto* b = cancelButton.get()) b->onClick.Add(this, [this] { OnCancelButtonClick(); });
    if (auto* pager = leftRightButtonsComponent.get())
        pager->Init([this](int i) { OnPrevButtonClick(i); }, [this](int i) { OnNextButtonClick(i); });
}

void PlayerProfileChangeAvatar::Show() {
    const int count = static_cast<int>(Avatars().size());
    if (auto* pager = leftRightButtonsComponent.get()) {
        pager->firstNum = 0;
        // The last number is an inclusive index: eight pictures give the range 0 to 7. An empty
        // list gives 0 to 0 instead of a last index of -1.
        pager->UpdateLastNum(count > 0 ? count - 1 : 0);
        pager->UpdateCurrNum(PlayerProfileSaveManager::GetAvatarSpriteIndex());
    }
    if (auto* image = avatarImage.get()) image->sprite = PlayerProfileSaveManager::GetAvatarSprite();
    if (auto* s = showable.get()) s->ShowImmediately();
}

// Both arrows end here with the index the pager has moved to. An index outside the list leaves the
// preview and the pending choice as they were.
void PlayerProfileChangeAvatar::Pick(int index) {
    const auto avatars = Avatars();
    // The pager keeps to the list's range; a list that shrank since is not read past its end.
    if (index < 0 || index >= static_cast<int>(avatars.size())) return;
    currAvatar = avatars[static_cast<std::size_t>(index)];
    currAvatarIndex = index;
    if (auto* image = avatarImage.get()) image->sprite = currAvatar;
}

void PlayerProfileChangeAvatar::OnPrevButtonClick(int index) { Pick(index); }
void PlayerProfileChangeAvatar::OnNextButtonClick(int index) { Pick(index); }

void PlayerProfileChangeAvatar::OnChangeButtonClick() {
    PlayerProfileSaveManager::ChangeAvatar(currAvatarIndex);
    Hide();
}

void PlayerProfileChangeAvatar::OnCancelButtonClick() { Hide(); }

void PlayerProfileChangeAvatar::Hide() {
    if (auto* s = showable.get()) s->HideImmediately();
}

void PlayerProfileChangeAvatar::OnDestroy() {
    // The handlers capture this component by bare pointer, so they must be gone before it is
    // destroyed.
    for (auto* b : {backTapCloseButton.get(), changeButton.get(), cancelButton.get()})
        if (b) b->onClick.RemoveOwner(this);
}

}  // namespace qel
