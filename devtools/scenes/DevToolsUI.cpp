/*
 * Builds the tools' interface and scene objects in code: nodes are created, placed and given
 * components, and the components' fields are then wired to the widgets just made. BuildPanels puts
 * the panels under one layer with its own canvas. The stock window is built before the developer
 * panel, because that panel creates the button that opens it. The other two builders are separate:
 * one adds a button to a given HUD, the other places test objects in a battle level.
 */
#include "devtools/scenes/DevToolsUI.h"

#include "battle/hud/HUDComponent.h"
#include "battle/scenes/BattleLevelScenes.h"
#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/wallet/StaticIds.h"
#include "devtools/battle/FakeWinButton.h"
#include "devtools/battle/InterruptionTest.h"
#include "devtools/battle/TestThrower.h"
#include "devtools/panels/AddStockTestWindow.h"
#include "devtools/panels/DevPanel.h"
#include "devtools/panels/TestPanel.h"
#include "devtools/views/QuestDebugOverlay.h"
#include "ui/builders/UiBuild.h"

#include <functional>
#include <string>
#include <vector>

namespace qel::devtools {
namespace {
using namespace uibuild;
using engine::Vector2;

// Above every window and pop-up of the interface.
constexpr int kSortingOrder = 500;

// Positions count from the parent's top centre, so a negative y moves the list down. The caption
// label is made first and linked to the dropdown, which shows the chosen option in it.
engine::Dropdown* MakeDropdown(const std::string& name, engine::Transform* parent, Vector2 position,
                               const std::vector<std::string>& options) {
    auto* go = Node(name, parent);
    Place(go, {0.5f, 1}, position, {760, 100});
    AddImage(go, kBar);
    auto* captionGo = Node("Label", go->transform());
    Stretch(captionGo, {20, 0}, {20, 0});
    auto* caption = AddText(captionGo, "", 40, engine::TextAnchor::MiddleLeft);
    auto* dropdown = go->AddComponent<engine::Dropdown>();
    dropdown->captionText = caption;
    dropdown->AddOptions(options);
    return dropdown;
}

// The typed text and the hint are two labels with the same 20-unit side insets and font size, so
// the hint sits exactly where typing will begin.
engine::InputField* MakeField(const std::string& name, engine::Transform* parent, Vector2 position,
                              const std::string& hint) {
    auto* go = Node(name, parent);
    Place(go, {0.5f, 1}, position, {600, 100});
    AddImage(go, kBar);
    auto* textGo = Node("Text", go->transform());
    Stretch(textGo, {20, 0}, {20, 0});
    auto* text = AddText(textGo, "", 44, engine::TextAnchor::MiddleLeft);
    // Typed markup has to show as plain characters instead of being read as formatting.
    text->supportRichText = false;
    auto* holderGo = Node("Placeholder", go->transform());
    Stretch(holderGo, {20, 0}, {20, 0});
    auto* holder = AddText(holderGo, hint, 44, engine::TextAnchor::MiddleLeft);
    holder->color = {0.6f, 0.6f, 0.6f, 1};
    auto* field = go->AddComponent<engine::InputField>();
    field->textComponent = text;
    field->placeholder = holder;
    return field;
}

AddStockTestWindow* BuildStockWindow(engine::Transform* root) {
    auto* go = Node("AddStockTestWindow", root);
    Stretch(go);
    HiddenGroup(go);
    auto* window = go->AddComponent<AddStockTestWindow>();
    window->showable = go->GetComponent<ShowableComponent>();

    // Made before the box, so the box is drawn over it and a tap beside the box lands on this
    // button.
    auto* back = MakeButton("BackTap", go->transform(), "", {0.5f, 0.5f}, {0, 0}, kReference, {0, 0, 0, 0.5f});
    // Replaces the fixed reference size given above, so the dark backdrop fills the window at any
    // screen shape.
    Stretch(back->gameObject());
    window->backTapCloseButton = back;

    auto* box = Node("Box", go->transform());
    Place(box, {0.5f, 0.5f}, {0, 0}, {900, 760});
    AddImage(box, kWindowBack);
    // The names start out empty here; only the counts are a fixed list.
    window->nameDropdown = MakeDropdown("NameDropdown", box->transform(), {0, -60}, {});
    window->countDropdown = MakeDropdown("CountDropdown", box->transform(), {0, -200}, {"1", "100", "1000", "10000", "100000"});
    // Add and Take are centred at -200 and 200 and are 340 wide, so they span -370 to -30 and 30
    // to 370, which leaves a gap of 60 between them.
    window->addButton = MakeButton("AddButton", box->transform(), "Add", {0.5f, 1}, {-200, -380}, {340, 120}, kButton);
    window->takeButton = MakeButton("TakeButton", box->transform(), "Take", {0.5f, 1}, {200, -380}, {340, 120}, kButtonDark);
    window->fastButton = MakeButton("FastButton", box->transform(), "Bundle", {0.5f, 1}, {-200, -540}, {340, 120}, kButton);
    window->closeButton = MakeButton("CloseButton", box->transform(), "X", {1, 1}, {-30, -30}, {100, 100}, kClose);
    return window;
}

TestPanel* BuildTextPanel(engine::Transform* root) {
    auto* go = Node("TestPanel", root);
    Place(go, {0.5f, 0.5f}, {0, 300}, {800, 560});
    AddImage(go, kWindowBack);
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* panel = go->AddComponent<TestPanel>();
    panel->canvasGroup = group;
    panel->iDInputField = MakeField("IdInputField", go->transform(), {0, -60}, "Id");
    panel->countInputField = MakeField("CountInputField", go->transform(), {0, -190}, "Count");
    panel->addButton = MakeButton("AddButton", go->transform(), "Add", {0.5f, 1}, {-180, -360}, {300, 120}, kButton);
    panel->takeButton = MakeButton("TakeButton", go->transform(), "Take", {0.5f, 1}, {180, -360}, {300, 120}, kButtonDark);
    panel->closeButton = MakeButton("CloseButton", go->transform(), "X", {1, 1}, {-20, -20}, {90, 90}, kClose);
    // Starts the panel closed. This must come after canvasGroup is set, since Hide does nothing
    // without a group.
    panel->Hide();
    return panel;
}

// The DevPanel component sits on the outer node, and only the inner "Buttons" node is switched on
// and off, so folding the buttons does not deactivate the component.
DevPanel* BuildDevPanel(engine::Transform* root, AddStockTestWindow* stockWindow) {
    auto* panelGo = Node("DevPanel", root);
    Place(panelGo, {0, 0.5f}, {10, 0}, {170, 960});
    auto* panel = panelGo->AddComponent<DevPanel>();
    // The buttons stay folded behind one small corner button, so they cover nothing of the
    // game until asked for.
    auto* go = Node("Buttons", panelGo->transform());
    Stretch(go);
    go->SetActive(false);
    // Parented to the root and not to the buttons' node; otherwise it would vanish with the
    // buttons and nothing could unfold them.
    auto* fold = MakeButton("DevToggle", root, "Dev", {0, 1}, {0, -150}, {80, 60}, kButtonDark, 24);
    // The click handler keeps a Ref and checks it on use, because the node may be destroyed before
    // the handler is.
    engine::Ref<engine::GameObject> buttons(go);
    fold->onClick.Add(panel, [buttons] {
        if (auto* b = buttons.get()) b->SetActive(!b->activeSelf());
    });
    panel->cursorParent = root;
    engine::Ref<DevPanel> ref(panel);
    // Buttons are 84 high and step down by 96, leaving gaps of 12. The nine run from y 420 to 420
    // - 8 * 96 = -348. A tenth at -444 would reach -486, past the panel's lower edge at -480.
    float y = 420;
    // The helper itself captures by reference and is used only inside this function. The click
    // handlers outlive it, so they copy the Ref and the action.
    auto add = [&](const std::string& label, std::function<void(DevPanel&)> action) {
        auto* b = MakeButton("Dev" + label, go->transform(), label, {0, 0.5f}, {0, y}, {160, 84}, kButtonDark, 30);
        y -= 96;
        // An empty action leaves the button without a handler, for a caller that wires it
        // elsewhere.
        if (action)
            b->onClick.Add(panel, [ref, action] {
                if (auto* p = ref.get()) action(*p);
            });
        return b;
    };
    // Gets no action here; the stock window receives it as its open button.
    stockWindow->openButton = add("Stock", nullptr);
    add("+Gold", [](DevPanel& p) { p.AddStock(StaticIds::Gold); });
    add("Quest", [](DevPanel& p) { p.CompleteQuest(); });
    add("Lob", [](DevPanel& p) { p.ThrowToTarget(); });
    add("Turn", [](DevPanel& p) { p.GetTurn(); });
    add("Effect", [](DevPanel& p) { p.AddEffect(); });
    add("NoAura", [](DevPanel& p) { p.RemoveAuraSourceId(); });
    add("Camera", [](DevPanel& p) { p.ToggleTestCamera(); });
    add("Cursor", [](DevPanel& p) { p.ToggleMouseSprite(); });
    return panel;
}
}  // namespace

void DevToolsUI::BuildPanels(engine::Transform* root) {
    auto* layer = Node("DevTools", root);
    Stretch(layer);
    auto* canvas = layer->AddComponent<engine::Canvas>();
    // A nested canvas otherwise sorts with its parent, and the order set below would have no
    // effect.
    canvas->overrideSorting = true;
    canvas->sortingOrder = kSortingOrder;
    auto* stockWindow = BuildStockWindow(layer->transform());
    BuildDevPanel(layer->transform(), stockWindow);
    BuildTextPanel(layer->transform());
    QuestDebugOverlay::Build(layer->transform());
}

void DevToolsUI::BuildFakeWinButton(HUDComponent* hud) {
    if (!hud) return;
    auto* button = MakeButton("FakeWinButton", hud->transform(), "Win", {1, 1}, {-20, -320}, {140, 100}, kButtonDark, 36);
    // The component is added to the button's own object and is given that same button to work
    // with.
    button->gameObject()->AddComponent<FakeWinButton>()->button = button;
}

void DevToolsUI::BuildBattleLevelPart(const BattleLevelLayout& layout) {
    engine::GameObject::Create("InterruptionTest")->AddComponent<InterruptionTest>();

    // The two objects stand half the trench distance either side of the origin along z: a distance
    // of 40 puts the target at z 20 and the launcher at z -20.
    const float half = 0.5f * layout.trenchDistance;
    auto* target = engine::GameObject::Create("TestThrowerTarget");
    target->transform()->setPosition({0, 0, half});
    auto* launcher = engine::GameObject::Create("TestThrower");
    launcher->transform()->setPosition({0, 2, -half});
    // Aims at the launcher's own height of 2 and not at the target on the ground, so the launcher
    // faces level along +z.
    launcher->transform()->LookAt({0, 2, half});
    auto* thrower = launcher->AddComponent<TestThrower>();
    thrower->target = target->transform();
    auto ability = EntitiesDataManager::GetComponent<AbilityComponentData>(kLauncherAbility);
    thrower->SetShell(PrefabRef(ability.ShellPrefab));
}

}  // namespace qel::devtools
