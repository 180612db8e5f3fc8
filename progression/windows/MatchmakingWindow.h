#pragma once
// The opponent search window: the player on the blue side, a searching placeholder on the
// red one with dots running behind the title, until the search shows its bot. Cancel
// (only before the bot shows) stops the search and goes back to the battle window.
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "progression/windows/MatchmakingTeamItem.h"
#include "ui/windows/WindowBase.h"

#include <string>

namespace qel {

class MatchmakingWindow : public WindowBase {
public:
    static constexpr const char* Title = "SEARCHING\nFOR OPPONENT";
    static constexpr float kDotInterval = 0.3f;

    engine::Ref<MatchmakingTeamItem> blueTeamItem;
    engine::Ref<MatchmakingTeamItem> redTeamItem;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::Text> titleText;

    WindowType DeclaredType() const override { return WindowType::MatchmakingWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
    void OnDestroy() override;

    // Shows the bot and ends the searching state.
    void SetWindowData(const std::string& enemyNickName, const std::string& enemyAvatar);
    void OnCancelButtonClick();

    // The title with the first `opaque` of its three dots visible; the others keep their place.
    static std::string TitleWithDots(int opaque);
    bool IsSearching() const { return dotSequence.IsPlaying(); }

private:
    void StopSearching();
    void StopAnimation();

    engine::Sequence dotSequence;
};

}  // namespace qel
