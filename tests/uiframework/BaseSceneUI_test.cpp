#include "engine/ui/UI.h"
#include "progression/ui/BottomBarMenu.h"
#include "progression/ui/ResourceBar.h"
#include "ui/dialogs/WindowConfirm.h"
#include "ui/scene/BaseSceneUI.h"
#include "ui/windows/WindowManager.h"
#include "uiframework/UiFrameworkSupport.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

class BaseSceneUITest : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        engine::Screen::SetSize(540, 960);
        root = BuildBaseSceneUI();
        WindowManager::Initialization();
    }
    engine::Transform* root = nullptr;
};

TEST_F(BaseSceneUITest, EveryRegisteredKindHasItsWindowAndTheLoadingWindowIsUp) {
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(WindowManager::RegisteredTypes().size(), 24u);
    for (auto type : WindowManager::RegisteredTypes()) {
        SCOPED_TRACE(static_cast<int>(type));
        auto* w = WindowManager::GetWindow(type);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowType(), type);
    }
    EXPECT_EQ(WindowManager::GetCurrentWindow()->windowType(), WindowType::LoadingWindow);
    EXPECT_NE(WindowManager::bottomBarMenu(), nullptr);
    EXPECT_NE(WindowManager::resourceBar(), nullptr);
    EXPECT_NE(WindowConfirm::Instance(), nullptr);
}

TEST_F(BaseSceneUITest, ATabOpensItsWindowOverTheLobbyAndTheBarsHideForBattle) {
    WindowManager::CloseAllWindows();
    WindowManager::OpenWindow(WindowType::BattleWindow);
    Seconds(0.5);
    // The inventory tab closes everything and opens its window.
    auto* tab = engine::Find::ObjectByName("InventoryTab");
    ASSERT_NE(tab, nullptr);
    tab->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_NE(WindowManager::GetCurrentWindow(), nullptr);
    EXPECT_EQ(WindowManager::GetCurrentWindow()->windowType(), WindowType::InventoryWindow);
    EXPECT_EQ(WindowManager::OpenWindows().size(), 1u);
    Seconds(0.5);
    EXPECT_FALSE(WindowManager::bottomBarMenu()->mainMenuShowable->IsShow());
    EXPECT_TRUE(WindowManager::bottomBarMenu()->backMenuShowable->IsShow());

    WindowManager::HideMainWindowsMenu();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(WindowManager::resourceBar()->showable->CanvasGroup()->alpha, 0.0f);
    EXPECT_FLOAT_EQ(WindowManager::bottomBarMenu()->backMenuShowable->CanvasGroup()->alpha, 0.0f);
}

}  // namespace
}  // namespace qel::test
