#pragma once
// The set-up data set with the progression's windows and menus built on a 540 x 960 screen,
// the opponent search's avatars, and taps at an element's centre through the event system.
#include "core/flow/GameManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "progression/MatchmakingManager.h"
#include "progression/scenes/ProgressionUI.h"
#include "support/UiTap.h"
#include "support/WindowsScene.h"
#include "tests/progression/SetupTestSupport.h"
#include "ui/scene/BaseSceneUI.h"
#include "ui/windows/WindowManager.h"

#include <functional>
#include <string>

namespace qel::test {

class MenuTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        WriteAvatars(R"(["AvatarA","AvatarB","AvatarC","AvatarD"])");
    }
    void WriteAvatars(const std::string& list) {
        assets().Write("Data/Entities/Managers/Matchmaking.json",
                       ManagerJson(R"({"type":"MatchmakingManagerData","DefaultAvatar":"BotAvatar","EnemyRandomAvatars":)" +
                                   list + "}"));
    }
    // The menus as the base scene holds them, with the battle window open.
    void BuildMenus() {
        BuildWindowsScene(BuildProgressionUI);
        WindowManager::CloseAllWindows();
        WindowManager::OpenWindow(WindowType::BattleWindow);
        GameManager::OnStartLevel().Add(this, [this](int) {
            ++taps;
            tapTime = engine::Time::time();
        });
        engine::Engine::Frame();  // the first layout, so taps land
    }
    // Frames until pred holds, at most maxSeconds of game time; true when it held.
    static bool RunUntil(const std::function<bool()>& pred, double maxSeconds) {
        const double end = engine::Time::time() + maxSeconds;
        while (!pred()) {
            if (engine::Time::time() >= end) return false;
            engine::Engine::Frame();
        }
        return true;
    }
    template <class T>
    static T* Window(WindowType type) {
        return WindowManager::GetWindow<T>(type);
    }

    int taps = 0;         // battles the search started
    double tapTime = -1;  // game time of the last
};

}  // namespace qel::test
