/*
 * Exercises the window stack: opening, closing, lookups, notices, start-up and the button that
 * opens a window and pauses the game. WindowManagerTest builds three windows and turns short
 * scripts such as "+A +B -A" into manager calls, recording the notices as text in the same
 * notation. WindowManagerStartTest leaves the scene to each test, because what exists before
 * Initialization decides what opens. OpenButtonTest adds a visible button and watches the pause
 * follow its window.
 */
#include "core/app/FixGameRun.h"
#include "core/pause/PauseManager.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "inventory/windows/InventoryWindow.h"
#include "inventory/windows/PersonageCharacteristicsWindow.h"
#include "inventory/windows/WeaponsWindow.h"
#include "progression/windows/BattleWindow.h"
#include "progression/windows/BuildingsWindow.h"
#include "progression/windows/SettingsWindow.h"
#include "shop/windows/ShopWindow.h"
#include "ui/loading/LoadingWindow.h"
#include "ui/windows/OpenWindowButton.h"
#include "ui/windows/WindowManager.h"
#include "uiframework/UiFrameworkSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace qel::test {
namespace {

// A = settings (shown at once), B = inventory (fades), C = shop (fades).
class WindowManagerTest : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        Build();
    }
    // Kept apart from SetUp so a test can rebuild after an engine reset. Windows come before
    // Initialization, which picks up what is in the scene. With no loading window among them the
    // stack starts empty and the log holds only what the test does.
    void Build() {
        a = AddWindow<SettingsWindow>("A");
        b = AddWindow<InventoryWindow>("B");
        c = AddWindow<ShopWindow>("C");
        WindowManager::Initialization();
        WindowManager::OnOpenWindow().Add(this, [this](WindowType t) { log << "+" << Name(t) << " "; });
        WindowManager::OnCloseWindow().Add(this, [this](WindowType t) { log << "-" << Name(t) << " "; });
    }
    // Two letters stand for kinds that cannot open here, so scripts can also check requests that
    // must be ignored.
    static WindowType TypeOf(char n) {
        switch (n) {
            case 'A': return WindowType::SettingsWindow;
            case 'B': return WindowType::InventoryWindow;
            case 'C': return WindowType::ShopWindow;
            case 'M': return WindowType::MergeWindow;           // registered, not in the scene
            case 'U': return WindowType::OneOfThreeCardsWindow;  // no window class
            default: return WindowType::None;
        }
    }
    // The inverse of TypeOf, by trying each letter. "?" marks a kind outside the scripts, which
    // makes an unexpected notice visible in the log.
    std::string Name(WindowType t) const {
        for (char n : std::string("ABCMU"))
            if (TypeOf(n) == t) return std::string(1, n);
        return "?";
    }
    std::string Name(const WindowBase* w) const { return w ? Name(w->windowType()) : ""; }
    // Lists the stack from the bottom up, so the last name is the window opened latest.
    std::string Stack() const {
        std::string out;
        for (auto* w : WindowManager::OpenWindows()) out += (out.empty() ? "" : " ") + Name(w);
        return out;
    }
    // "+A" opens, "-A" closes, "*" closes all.
    void Run(const std::string& ops) {
        std::istringstream in(ops);
        std::string op;
        // Steps are split at spaces, and a "+" or "-" must be followed by one letter; a step that
        // is neither "*" nor begins with "+" is taken as a close.
        while (in >> op) {
            if (op == "*")
                WindowManager::CloseAllWindows();
            else if (op[0] == '+')
                WindowManager::OpenWindow(TypeOf(op[1]));
            else
                WindowManager::CloseWindow(TypeOf(op[1]), false);
        }
    }

    SettingsWindow* a = nullptr;
    InventoryWindow* b = nullptr;
    ShopWindow* c = nullptr;
    std::ostringstream log;
};

struct StackCase {
    const char* ops;
    const char* stack;
    // After an opening this is the window beneath the new one; after a close it is the top of what
    // is left. So "+A +B -A" gives B, the only window still open.
    const char* prev;
    // Notices follow requests, not changes of the stack: reopening the top window or closing one
    // that was never open still sends one.
    const char* notices;
};
// Opening the window that is already on top adds no second entry, but A opened over B is stacked
// again, giving "A B A". Closing all reports from the bottom up. Kinds without a window in the
// scene, U and M, change nothing and send no notice.
const StackCase kStackCases[] = {
    {"+A +A", "A", "", "+A +A "},
    {"+A +B +A", "A B A", "B", "+A +B +A "},
    // The top-most A goes, so the open A stays on top.
    {"+A +B +A -A", "A B", "B", "+A +B +A -A "},
    {"+A +B -A", "B", "B", "+A +B -A "},
    {"+A +B -B", "A", "A", "+A +B -B "},
    {"-C", "", "", "-C "},
    {"+A +B +C *", "", "", "+A +B +C -A -B -C "},
    {"+A +U -U +M -M", "A", "", "+A "},
};

TEST_F(WindowManagerTest, StackPreviousWindowAndNotices) {
    for (const auto& c : kStackCases) {
        SCOPED_TRACE(c.ops);
        // The reset takes the windows with it, so the log is cleared and Build runs again to renew
        // the pointers and the listeners for this row.
        engine::Engine::ResetAll();
        log.str("");
        Build();
        Run(c.ops);
        EXPECT_EQ(Stack(), c.stack);
        EXPECT_EQ(Name(WindowManager::PrevWindow()), c.prev);
        EXPECT_EQ(log.str(), c.notices);
    }
}

TEST_F(WindowManagerTest, CloseAllHidesAllButTheTopAtOnce) {
    Run("+A +B +C");
    // Lets the fades in finish, so the opacities below come from the closing alone.
    Seconds(0.5);
    WindowManager::CloseAllWindows();
    // Checked before any time passes: a covered window disappears at once, and only the top one
    // fades out.
    EXPECT_FLOAT_EQ(b->showableComponent()->CanvasGroup()->alpha, 0.0f);
    EXPECT_GT(c->showableComponent()->CanvasGroup()->alpha, 0.0f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(c->showableComponent()->CanvasGroup()->alpha, 0.0f);
    EXPECT_FALSE(WindowManager::IsSomeWindowOpen());
}

TEST_F(WindowManagerTest, AFailingOpenListenerLeavesTheWindowOnTheStack) {
    int later = 0;
    WindowManager::OnOpenWindow().Add(&later, [](WindowType) { throw std::runtime_error("listener failed"); });
    // The second address is only a distinct owner key and is not read through. This listener is
    // added after the throwing one, so its count shows that one failure does not stop the rest.
    WindowManager::OnOpenWindow().Add(&later + 1, [&](WindowType) { ++later; });
    engine::LogCapture capture;
    EXPECT_NO_THROW(WindowManager::OpenWindow(WindowType::SettingsWindow));
    EXPECT_EQ(Stack(), "A");
    EXPECT_TRUE(a->IsShow());
    EXPECT_EQ(later, 1);
}

TEST_F(WindowManagerTest, LookupsByKindAndClass) {
    EXPECT_EQ(WindowManager::GetWindow<SettingsWindow>(), a);
    EXPECT_EQ(WindowManager::GetWindow<ShopWindow>(WindowType::ShopWindow), c);
    // A class that does not match the kind gives null, not a wrongly cast pointer.
    EXPECT_EQ(WindowManager::GetWindow<ShopWindow>(WindowType::SettingsWindow), nullptr);
    EXPECT_EQ(WindowManager::GetWindow<BattleWindow>(), nullptr);  // registered class, not in the scene
    EXPECT_EQ(WindowManager::GetWindow(WindowType::OneOfThreeCardsWindow), nullptr);
    EXPECT_EQ(a->windowType(), WindowType::SettingsWindow);
    // The kind is fixed by the first Initialization; a later call with another kind is ignored, so
    // the manager's lookup stays valid.
    a->Initialization(WindowType::ShopWindow);
    EXPECT_EQ(a->windowType(), WindowType::SettingsWindow);
    EXPECT_FALSE(WindowManager::IsWindowOpen(WindowType::ShopWindow));
    WindowManager::OpenWindow(WindowType::ShopWindow);
    EXPECT_TRUE(WindowManager::IsWindowOpen(WindowType::ShopWindow));
}

class WindowManagerStartTest : public Fresh {};

TEST_F(WindowManagerStartTest, CloseButtonClosesThroughTheManager) {
    engine::GameObject* go = nullptr;
    SettingsWindow* w = nullptr;
    {
        engine::BuildScope scope;
        // Built by hand instead of through AddWindow, because the close button has to be assigned
        // before the manager initialises the window.
        go = HiddenPanel("Closable");
        auto* button = engine::CreateUIObject("Close", go->transform())->AddComponent<engine::Button>();
        w = go->AddComponent<SettingsWindow>();
        w->closeButton = button;
    }
    WindowManager::Initialization();
    WindowManager::OpenWindow(WindowType::SettingsWindow);
    ASSERT_EQ(WindowManager::GetCurrentWindow(), w);
    w->closeButton->onClick.Invoke();
    EXPECT_FALSE(WindowManager::IsSomeWindowOpen());
    // The window reports itself hidden right after the click, with no time stepped.
    EXPECT_FALSE(w->IsShow());
}


TEST_F(WindowManagerStartTest, BeforeInitialisationNothingIsOpen) {
    engine::LogCapture capture;
    // Asking too early gives null and a log line instead of failing, so callers have to check the
    // result.
    EXPECT_EQ(WindowManager::GetCurrentWindow(), nullptr);
    EXPECT_FALSE(WindowManager::IsSomeWindowOpen());
    EXPECT_TRUE(capture.Contains("WindowManager => currentWindow = null"));
}

TEST_F(WindowManagerStartTest, InitialisationOpensTheLoadingWindowUnlessStartedDirectly) {
    auto* loading = AddWindow<LoadingWindow>("Loading");
    WindowManager::Initialization();
    EXPECT_EQ(WindowManager::GetCurrentWindow(), loading);
    EXPECT_TRUE(loading->IsShow());

    // Starts the second half from an empty engine; the first loading window is gone and its
    // pointer must not be used again.
    engine::Engine::ResetAll();
    AddWindow<LoadingWindow>("Loading");
    {
        engine::LogCapture capture;  // the direct start looks for its service template
        engine::GameObject::Create("Fix")->AddComponent<FixGameRun>();
    }
    // The direct start has to be flagged before Initialization, which then leaves the stack empty
    // although a loading window exists.
    ASSERT_TRUE(FixGameRun::IsFIxGameRun());
    WindowManager::Initialization();
    EXPECT_FALSE(WindowManager::IsSomeWindowOpen());
}

// Kinds that other screens open by number have a window to open.
TEST_F(WindowManagerStartTest, BuildingsStatDetailsAndWeaponsKindsOpen) {
    auto* buildings = AddWindow<BuildingsWindow>("Buildings");
    auto* stats = AddWindow<PersonageCharacteristicsWindow>("Stats");
    auto* weapons = AddWindow<WeaponsWindow>("Weapons");
    WindowManager::Initialization();
    // Kind and class names need not match: PersonageStatDetailsWindow is served by
    // PersonageCharacteristicsWindow.
    const std::pair<WindowType, WindowBase*> rows[] = {{WindowType::BuildingsWindow, buildings},
                                                       {WindowType::PersonageStatDetailsWindow, stats},
                                                       {WindowType::WeaponsWindow, weapons}};
    for (auto [type, window] : rows) {
        SCOPED_TRACE(static_cast<int>(type));
        // Nothing is closed between rows, so each window must become the current one above those
        // already open.
        WindowManager::OpenWindow(type);
        EXPECT_EQ(WindowManager::GetCurrentWindow(), window);
        EXPECT_EQ(window->windowType(), type);
        EXPECT_TRUE(window->IsShow());
    }
    EXPECT_EQ(WindowManager::GetWindow<PersonageCharacteristicsWindow>(), stats);
}

class OpenButtonTest : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        window = AddWindow<SettingsWindow>("Settings");
        AddWindow<ShopWindow>("Shop");
        WindowManager::Initialization();
        engine::BuildScope scope;
        // Starts opaque, unlike the windows, so that hiding the button is a real change.
        auto* go = HiddenPanel("OpenSettings", nullptr, 1);
        clickable = go->AddComponent<engine::Button>();
        opener = go->AddComponent<OpenWindowButton>();
        // The opener reacts to this kind only; the shop window is there to show that others leave
        // the pause alone.
        opener->windowType = WindowType::SettingsWindow;
        opener->needPuase = true;
        opener->needHideButton = true;
        opener->showableComponent = go->GetComponent<ShowableComponent>();
    }
    SettingsWindow* window = nullptr;
    engine::Button* clickable = nullptr;
    OpenWindowButton* opener = nullptr;
};

TEST_F(OpenButtonTest, PauseIsHeldExactlyWhileItsWindowIsOpen) {
    clickable->onClick.Invoke();
    EXPECT_TRUE(PauseManager::isPause());
    // needHideButton ties the button's visibility to the window in the same way as the pause.
    EXPECT_FALSE(opener->showableComponent->IsShow());
    WindowManager::CloseWindow(WindowType::SettingsWindow, false);
    EXPECT_FALSE(PauseManager::isPause());
    EXPECT_TRUE(opener->showableComponent->IsShow());

    // Another path opens it: the button still holds the pause.
    WindowManager::OpenWindow(WindowType::SettingsWindow);
    // Nobody clicked this time, so the pause must come from the opener listening to the manager's
    // notices and not from its click handler.
    EXPECT_TRUE(PauseManager::isPause());
    // Other windows do not touch it.
    WindowManager::OpenWindow(WindowType::ShopWindow);
    WindowManager::CloseWindow(WindowType::ShopWindow, false);
    EXPECT_TRUE(PauseManager::isPause());
    WindowManager::CloseWindow(window, false);
    EXPECT_FALSE(PauseManager::isPause());
}

TEST_F(OpenButtonTest, CloseReleasesTheSharedSourceEvenWhenTakenFirstElsewhere) {
    // Takes the pause under the same source the button uses. Opening the window asks for it a
    // second time, yet one close releases it: a source is either held or not, never counted.
    PauseManager::Pause(OpenWindowButton::kPauseSource);
    WindowManager::OpenWindow(WindowType::SettingsWindow);
    WindowManager::CloseWindow(WindowType::SettingsWindow, false);
    EXPECT_FALSE(PauseManager::isPause());
}

TEST_F(OpenButtonTest, ClosePrevWithNothingOpenOnlyOpens) {
    opener->needClosePrev = true;
    opener->needPuase = false;
    // The flags are read when the click happens, so changing them after the build works. With an
    // empty stack there is no previous window to close, and the click must still open its own.
    clickable->onClick.Invoke();
    ASSERT_EQ(WindowManager::OpenWindows().size(), 1u);
    EXPECT_EQ(WindowManager::GetCurrentWindow(), window);
}

TEST_F(OpenButtonTest, ADestroyedButtonStopsListening) {
    engine::Destroy(opener->gameObject());
    // Gives the engine a moment to carry out the destruction before the window opens; from then on
    // no listener is left to take the pause.
    Seconds(0.05);
    WindowManager::OpenWindow(WindowType::SettingsWindow);
    EXPECT_FALSE(PauseManager::isPause());
}

}  // namespace
}  // namespace qel::test
