/*
 * Builds the shop window, the prompt that leads to it and the buttons that open it from the menu.
 * Sections and item cards are not created with the window: their build functions are registered
 * under ids, the window's templates component holds those ids, and each page refers to that
 * component. The menu buttons attach to objects found by name, so those must exist before `Build`
 * runs. `Check` creates one object from each template to confirm that the ids still yield the
 * right views.
 */
#include "shop/scenes/ShopWindowBuilder.h"

#include "core/data/EntitiesDataManager.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "shop/store/StorePurchaseButton.h"
#include "shop/widgets/NoAdsButton.h"
#include "shop/widgets/OpenShopWindow.h"
#include "shop/windows/ShopWindow.h"
#include "shop/windows/ShopWindowContentItem.h"
#include "shop/windows/ShopWindowItemBigCost.h"
#include "shop/windows/ShopWindowItemBigItems.h"
#include "shop/windows/ShopWindowItemBigPrice.h"
#include "shop/windows/ShopWindowItemCost.h"
#include "shop/windows/ShopWindowItemFree.h"
#include "shop/windows/ShopWindowItemPrice.h"
#include "shop/windows/ShopWindowMainContent.h"
#include "shop/windows/ShopWindowTab.h"
#include "shop/windows/ShopWindowTabs.h"
#include "shop/windows/ShopWindowTemplates.h"
#include "shop/windows/TransferToShopWindow.h"
#include "ui/builders/UiBuild.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/widgets/TweenAnimations.h"
#include "ui/widgets/WatchRewardedButton.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace qel {
namespace {

using namespace uibuild;

const engine::Color kNewMark{0.9f, 0.2f, 0.2f, 1};
const engine::Color kBadge{0.35f, 0.75f, 0.30f, 1};
// The cells have a fixed size and step, so a higher number needs a wider row; nothing scales them
// to fit.
constexpr int kPackCells = 4;

// A small coloured sign, such as a badge or a lock, returned inactive. Callers keep the object and
// activate it when its state applies; children can be added to it while it is off.
engine::GameObject* Mark(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size, engine::Color color) {
    auto* go = Node(name, parent);
    Place(go, anchor, position, size);
    AddImage(go, color, false);
    go->SetActive(false);
    return go;
}

// What every item view carries: back, title, picture, count, price button, badge, new mark.
template <class T>
T* ItemView(const std::string& name, engine::Transform* parent, float width, engine::Button** buttonOut) {
    // `T` needs no common base for this: any view with the fields assigned below compiles. A field
    // renamed in one view breaks only that instantiation.
    auto* go = Node(name, parent);
    Place(go, {0, 1}, {0, 0}, {width, ShopWindowBuilder::kItemHeight});
    auto* view = go->AddComponent<T>();
    view->backImage = AddImage(go, kButtonDark, false);
    auto* title = Node("Title", go->transform());
    Place(title, {0.5f, 1}, {0, -10}, {width - 20, 60});
    view->titleText = AddText(title, "", 36);
    auto* image = Node("Image", go->transform());
    Place(image, {0.5f, 0.5f}, {0, 40}, {200, 200});
    view->itemImage = AddImage(image, engine::Color::White(), false);
    auto* description = Node("Description", go->transform());
    Place(description, {0.5f, 0}, {0, 130}, {width - 20, 50});
    view->descriptionText = AddText(description, "", 34);
    // The button follows the card's width but stops at 400: a card 300 wide would get 270, and one
    // 600 wide gets 400, not 570.
    auto* button = MakeButton("PurchaseButton", go->transform(), "", {0.5f, 0}, {0, 15}, {std::min(width - 30, 400.0f), 100},
                              kButton);
    view->purchaseButton = button;
    view->priceText = Label(button->transform(), "", 38);
    auto* profit = Node("Profit", go->transform());
    Place(profit, {0, 1}, {10, -80}, {220, 44});
    view->profitText = AddText(profit, "", 30);
    // Profit, badge and new mark start inactive, so a card that never sets them shows none of
    // them.
    profit->SetActive(false);
    auto* badge = Mark(go->transform(), "BonusX2", {1, 1}, {-8, -8}, {110, 60}, kBadge);
    view->bonusX2 = badge;
    // The bonus count is a child of the badge, so activating the badge is enough to show both.
    view->bonusCountText = Label(badge->transform(), "", 28);
    view->newImage = Mark(go->transform(), "New", {0, 1}, {8, -8}, {40, 40}, kNewMark);
    *buttonOut = button;
    // The button also went out through `buttonOut` as a plain pointer, so that callers can hang an
    // icon or a store component on it.
    return view;
}

// Four pack cells in a row: icon and count.
template <class T>
void PackCells(T* view, engine::Transform* parent, float width) {
    // The returned row is dropped because its default centred place suits the card. The view gets
    // no reference to the cells and reaches them through the hierarchy.
    ShopWindowBuilder::BuildPackCells(parent, width);
    auto* plus = Node("Plus", parent);
    Place(plus, {0, 0.5f}, {20, 0}, {40, 40});
    view->plusImage = AddImage(plus, kTextColor, false);
    auto* big = Node("BigImage", parent);
    Place(big, {0.5f, 0.5f}, {0, 40}, {500, 260});
    view->bigItemImage = AddImage(big, engine::Color::White(), false);
    // The big picture lies over the cells' area, so it starts disabled. Its object stays active,
    // and enabling the image alone brings it up.
    view->bigItemImage->setEnabled(false);
}

// The real-money button: unavailable until a store gives it a price.
StorePurchaseButton* StoreButton(engine::Button* button, engine::Text* priceText) {
    // The component goes on the button's own object and writes to the label passed in. Callers
    // pass the view's `priceText`, so view and store share one text and the later write wins.
    auto* store = button->gameObject()->AddComponent<StorePurchaseButton>();
    store->button = button;
    store->priceText = priceText;
    return store;
}

engine::GameObject* BuildFree(engine::Transform* parent) {
    engine::Button* button = nullptr;
    auto* view = ItemView<ShopWindowItemFree>("ShopItemFree", parent, ShopWindowBuilder::kItemWidth, &button);
    // Sits at the same spot as the card's ordinary button and starts inactive below, so a new card
    // shows the ordinary one. Whoever activates this button has to deactivate the other.
    auto* ad = MakeButton("WatchButton", view->transform(), "", {0.5f, 0}, {0, 15}, {290, 100}, kButton);
    auto* watch = ad->gameObject()->AddComponent<WatchRewardedButton>();
    watch->button = ad;
    watch->adPlacementName = "ShopFree";
    auto* look = ad->gameObject()->AddComponent<ButtonActive>();
    look->button = ad;
    // The two colours are set before the component is handed to the watch button, so both looks
    // are known by the time it switches between them.
    look->activeButtonSpriteColor = kButton;
    look->nonActiveButtonSpriteColor = kButtonDark;
    watch->buttonActive = look;
    view->watchRewardedButton = watch;
    auto* adIcon = Node("AdImage", ad->transform());
    Place(adIcon, {0, 0.5f}, {10, 0}, {60, 60});
    view->adImage = AddImage(adIcon, kTextColor, false);
    ad->gameObject()->SetActive(false);
    return view->gameObject();
}

engine::GameObject* BuildCost(engine::Transform* parent) {
    engine::Button* button = nullptr;
    auto* view = ItemView<ShopWindowItemCost>("ShopItemCost", parent, ShopWindowBuilder::kItemWidth, &button);
    // A child of the button, so the currency icon moves and disappears together with it.
    auto* icon = Node("CostImage", button->transform());
    Place(icon, {0, 0.5f}, {10, 0}, {60, 60});
    view->costImage = AddImage(icon, engine::Color::White(), false);
    return view->gameObject();
}

engine::GameObject* BuildPrice(engine::Transform* parent) {
    engine::Button* button = nullptr;
    auto* view = ItemView<ShopWindowItemPrice>("ShopItemPrice", parent, ShopWindowBuilder::kItemWidth, &button);
    // Uses the label that `ItemView` has already created, so this line has to come after it.
    view->storeButton = StoreButton(button, view->priceText.get());
    return view->gameObject();
}

engine::GameObject* BuildBigPrice(engine::Transform* parent) {
    engine::Button* button = nullptr;
    auto* view =
        ItemView<ShopWindowItemBigPrice>("ShopItemBigPrice", parent, ShopWindowBuilder::kWideItemWidth, &button);
    PackCells(view, view->transform(), ShopWindowBuilder::kWideItemWidth);
    auto* old = Node("OldPrice", view->transform());
    Place(old, {1, 0}, {-30, 130}, {220, 44});
    view->oldPriceText = AddText(old, "", 30);
    // The old price starts inactive, so a card without a discount shows only the current one.
    old->SetActive(false);
    view->storeButton = StoreButton(button, view->priceText.get());
    return view->gameObject();
}

engine::GameObject* BuildBigCost(engine::Transform* parent) {
    engine::Button* button = nullptr;
    auto* view = ItemView<ShopWindowItemBigCost>("ShopItemBigCost", parent, ShopWindowBuilder::kWideItemWidth, &button);
    PackCells(view, view->transform(), ShopWindowBuilder::kWideItemWidth);
    auto* icon = Node("CostImage", button->transform());
    Place(icon, {0, 0.5f}, {10, 0}, {60, 60});
    view->costImage = AddImage(icon, engine::Color::White(), false);
    auto* old = Node("OldPrice", view->transform());
    Place(old, {1, 0}, {-30, 130}, {220, 50});
    // Icon and amount share this parent, so one switch hides the whole old cost. In the card for
    // real money the old price is a lone text and is switched by itself.
    view->oldPrice = old;
    auto* oldIcon = Node("OldCostImage", old->transform());
    Place(oldIcon, {0, 0.5f}, {0, 0}, {44, 44});
    view->oldCostImage = AddImage(oldIcon, engine::Color::White(), false);
    auto* oldText = Node("OldCostPrice", old->transform());
    // The left inset of 50 keeps the amount clear of the 44-wide icon.
    Stretch(oldText, {50, 0}, {0, 0});
    view->oldCostPriceText = AddText(oldText, "", 30);
    old->SetActive(false);
    // Set 130 in from the right so that it clears the badge, which is 110 wide and 8 in from the
    // same corner.
    view->infoButton = MakeButton("InfoButton", view->transform(), "i", {1, 1}, {-130, -10}, {60, 60}, kButtonDark, 36);
    return view->gameObject();
}

// A section: its title, then the grid as its second child.
engine::GameObject* BuildContentItem(engine::Transform* parent) {
    auto* go = Node("ShopContentItem", parent);
    auto* rt = engine::RectOf(go);
    // Anchored along the parent's top edge, so a width of 0 in `setSizeDelta` means exactly the
    // parent's width. With the pivot at the top, a greater height extends the section downwards
    // and leaves its title in place.
    rt->setAnchors({0, 1}, {1, 1});
    rt->setPivot({0.5f, 1});
    // The height of the title plus one row. It has to match the parts below: the title takes the
    // header height, and the grid starts right under it with a row's height.
    rt->setSizeDelta({0, ShopWindowContentItem::kRowHeight + ShopWindowContentItem::kHeaderHeight});
    auto* section = go->AddComponent<ShopWindowContentItem>();
    section->ContentTransform = rt;
    auto* title = Node("Title", go->transform());
    auto* titleRect = engine::RectOf(title);
    titleRect->setAnchors({0, 1}, {1, 1});
    titleRect->setPivot({0.5f, 1});
    titleRect->setSizeDelta({0, ShopWindowContentItem::kHeaderHeight});
    section->titleText = AddText(title, "", 52);
    auto* grid = Node("Grid", go->transform());
    auto* gridRect = engine::RectOf(grid);
    gridRect->setAnchors({0, 1}, {1, 1});
    gridRect->setPivot({0.5f, 1});
    gridRect->setAnchoredPosition({0, -ShopWindowContentItem::kHeaderHeight});
    gridRect->setSizeDelta({0, ShopWindowContentItem::kRowHeight});
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Three cards to a row: seven cards need three rows, while the heights set here cover one. The
    // section and its grid must grow when more rows are added.
    layout->constraintCount = 3;
    layout->cellSize = {ShopWindowBuilder::kItemWidth, ShopWindowBuilder::kItemHeight};
    // New cards belong under the grid and not under the section, or the layout would not arrange
    // them.
    section->itemsTransform = gridRect;
    section->gridLayoutGroup = layout;
    return go;
}

// Makes registration repeatable: `BuildWindow` and `Check` both ask for it, in either order. The
// first function registered for an id stays, and a later one is ignored.
void RegisterOnce(const std::string& id, engine::GameObject* (*build)(engine::Transform*)) {
    if (!engine::Templates::IsRegistered(id)) engine::Templates::Register(id, build);
}

// Nests page, viewport, content and sections. The scroll moves the outer content, while the
// sections get a rectangle of their own inside it, so they can be laid out without touching the
// scroll position.
ShopWindowMainContent* BuildPage(engine::Transform* pages, int index, ShopWindowTemplates* templates) {
    auto* page = Node("Page" + std::to_string(index), pages);
    Stretch(page);
    HiddenGroup(page);
    auto* content = page->AddComponent<ShopWindowMainContent>();
    // All pages share the window's one templates component, so a changed id applies to each of
    // them.
    content->templates = templates;
    auto* viewport = Node("Viewport", page->transform());
    Stretch(viewport);
    AddImage(viewport, kPanel);
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    auto* parentContent = Node("Content", viewport->transform());
    auto* parentRect = engine::RectOf(parentContent);
    parentRect->setAnchors({0, 1}, {1, 1});
    parentRect->setPivot({0.5f, 1});
    // Zero height: there is nothing to scroll until later code sizes this rectangle to its
    // sections. The width follows the viewport through the anchors.
    parentRect->setSizeDelta({0, 0});
    auto* sections = Node("Sections", parentContent->transform());
    auto* sectionsRect = engine::RectOf(sections);
    sectionsRect->setAnchors({0, 1}, {1, 1});
    sectionsRect->setPivot({0.5f, 1});
    sectionsRect->setSizeDelta({0, 0});
    scroll->content = parentRect;
    scroll->viewport = engine::RectOf(viewport);
    content->scrollRect = scroll;
    content->parentContent = parentRect;
    content->pageContent = sectionsRect;
    return content;
}

}  // namespace

// The same six ids appear here, in `BuildWindow` and in `Check`. A new kind of card needs an entry
// in all three, otherwise it can't be created, isn't known to the window or goes unchecked.
void ShopWindowBuilder::RegisterTemplates() {
    RegisterOnce(kContentItemTemplate, &BuildContentItem);
    RegisterOnce(kFreeTemplate, &BuildFree);
    RegisterOnce(kPriceTemplate, &BuildPrice);
    RegisterOnce(kCostTemplate, &BuildCost);
    RegisterOnce(kBigPriceTemplate, &BuildBigPrice);
    RegisterOnce(kBigCostTemplate, &BuildBigCost);
}

ShopWindow* ShopWindowBuilder::BuildWindow(engine::Transform* windows) {
    // Runs first, so the ids stored in the templates component can already be instantiated when
    // the window starts to use them.
    RegisterTemplates();
    auto* window = MakeWindow<ShopWindow>(windows, "Shop", false);
    auto* root = window->transform();
    auto* templates = window->gameObject()->AddComponent<ShopWindowTemplates>();
    templates->contentItem = kContentItemTemplate;
    templates->shopItemFree = kFreeTemplate;
    templates->shopItemPrice = kPriceTemplate;
    templates->shopItemCost = kCostTemplate;
    templates->shopItemBigPrice = kBigPriceTemplate;
    templates->shopItemBigCost = kBigCostTemplate;
    window->templates = templates;

    auto data = EntitiesDataManager::GetManagerData<ShopWindowDataManager>();
    // At least one page, even with no data or an empty list. This also keeps the division for the
    // tab width from dividing by zero.
    const int pageCount = data ? std::max(1, static_cast<int>(data->ShopWindowDatas.size())) : 1;
    auto* tabsGo = Node("Tabs", root);
    auto* tabs = tabsGo->AddComponent<ShopWindowTabs>();
    window->tabs = tabs;
    auto* tabBar = Node("TabButtons", root);
    Place(tabBar, {0.5f, 1}, {0, -kHeaderHeight - 40}, {1000, 110});
    auto* pages = Node("Pages", root);
    // The top inset leaves room for the tabs: they start 40 below the header and are 110 high, so
    // pages starting 170 below it keep a gap of 20.
    Stretch(pages, {40, 40}, {40, kHeaderHeight + 170});
    tabs->tabsRoot = tabBar->transform();
    tabs->pagesRoot = pages->transform();
    // The bar is split evenly: four pages give steps of 250 and buttons of 240, with 10 between
    // them.
    const float tabWidth = 1000.0f / static_cast<float>(pageCount);
    for (int i = 0; i < pageCount; ++i) {
        // The index is tested as well as the data, because an empty list still produces page 0.
        // That page takes the name "Shop".
        const std::string name = data && i < static_cast<int>(data->ShopWindowDatas.size())
                                     ? data->ShopWindowDatas[static_cast<std::size_t>(i)].Name
                                     : "Shop";
        auto* button = MakeButton("Tab" + std::to_string(i), tabBar->transform(), "", {0, 0.5f},
                                  {i * tabWidth, 0}, {tabWidth - 10, 100}, kButtonDark);
        auto* tab = button->gameObject()->AddComponent<ShopWindowTab>();
        tab->tabButton = button;
        // This is the button's own background picture, so a change made through it alters the
        // whole button and not a separate highlight.
        tab->tabButtonActive = button->GetComponent<engine::Image>();
        tab->titleText = Label(button->transform(), name, 36);
        tab->lockImage = Mark(button->transform(), "Lock", {0.5f, 0.5f}, {0, 0}, {60, 60}, kTextColor);
        tab->newImage = Mark(button->transform(), "New", {1, 1}, {-6, -6}, {30, 30}, kNewMark);
        // Tab and page are created in the same pass, so the tab at position i in the bar goes with
        // the page at position i. Reordering one set without the other would open the wrong page.
        BuildPage(pages->transform(), i, templates);
    }

    // Created after the pages, so it is drawn over them. The window keeps only the showable; the
    // pump animation is on the same object and can be reached from there.
    auto* bag = Node("Bag", root);
    Place(bag, {0.5f, 0}, {0, 60}, {160, 160});
    HiddenGroup(bag);
    AddImage(bag, kButton, false);
    bag->AddComponent<PlayTransformPumpAnim>();
    window->Bag = bag->GetComponent<ShowableComponent>();
    return window;
}

// The prompt is attached to the root and not to the windows layer, so it doesn't depend on the
// shop window being shown.
void ShopWindowBuilder::BuildTransferPrompt(engine::Transform* root) {
    auto* go = Node("TransferToShopWindow", root);
    Stretch(go);
    HiddenGroup(go);
    // Darkens the whole screen behind the box. As a full-size picture it also keeps taps beside
    // the box from reaching what lies under it.
    AddImage(go, {0, 0, 0, 0.6f});
    auto* prompt = go->AddComponent<TransferToShopWindow>();
    prompt->showable = go->GetComponent<ShowableComponent>();
    auto* box = Node("Box", go->transform());
    Place(box, {0.5f, 0.5f}, {0, 0}, {860, 620});
    AddImage(box, kWindowBack);
    auto* title = Node("Title", box->transform());
    Place(title, {0.5f, 1}, {0, -30}, {760, 120});
    // The title never changes, so the prompt gets no reference to it. Only the cost differs from
    // one showing to the next.
    AddText(title, "Not enough resources", 52);
    auto* cost = Node("Cost", box->transform());
    Place(cost, {0.5f, 0.5f}, {0, 40}, {300, 100});
    auto* costItem = cost->AddComponent<CostItem>();
    auto* costIcon = Node("Icon", cost->transform());
    Place(costIcon, {0, 0.5f}, {0, 0}, {90, 90});
    costItem->iconImage = AddImage(costIcon, engine::Color::White(), false);
    auto* costCount = Node("Count", cost->transform());
    // Begins 100 from the left, past the 90-wide icon.
    Stretch(costCount, {100, 0}, {0, 0});
    costItem->countText = AddText(costCount, "", 48, engine::TextAnchor::MiddleLeft);
    prompt->costItem = costItem;
    prompt->transferButton =
        MakeButton("TransferButton", box->transform(), "To the shop", {0.5f, 0}, {190, 40}, {360, 120}, kButton);
    prompt->cancelButton =
        MakeButton("CancelButton", box->transform(), "Cancel", {0.5f, 0}, {-190, 40}, {360, 120}, kButtonDark);
    prompt->closeButton = MakeButton("CloseButton", box->transform(), "X", {1, 1}, {-20, -20}, {100, 100}, kClose);
}

namespace {
// Searches depth first and tests a parent before its children. If several objects share the name,
// the first in that order wins; an empty root or no match gives null.
engine::Transform* FindByName(engine::Transform* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->gameObject()->name() == name) return root;
    for (auto* child : root->children())
        if (auto* found = FindByName(child, name)) return found;
    return nullptr;
}
}  // namespace

// Builds the row of cells used by the wide shop cards and the timed offer window. It is returned
// so that a caller can place it again, as the offer window does. The row is 40 narrower than the
// width given.
engine::GameObject* ShopWindowBuilder::BuildPackCells(engine::Transform* parent, float width) {
    auto* row = Node("Items", parent);
    Place(row, {0.5f, 0.5f}, {0, 0}, {width - 40, 160});
    for (int i = 0; i < kPackCells; ++i) {
        auto* go = Node("Cell" + std::to_string(i), row->transform());
        // Steps of 230 leave 20 between cells of 210, starting 10 from the left edge: the cells
        // are placed at 10, 240, 470 and 700.
        Place(go, {0, 0.5f}, {10 + i * 230.0f, 0}, {210, 150});
        auto* cell = go->AddComponent<ShopWindowItemBigItems>();
        cell->backImage = AddImage(go, kPanel, false);
        auto* icon = Node("Icon", go->transform());
        Place(icon, {0.5f, 1}, {0, -5}, {100, 100});
        cell->itemImage = AddImage(icon, engine::Color::White(), false);
        auto* count = Node("Count", go->transform());
        Place(count, {0.5f, 0}, {0, 2}, {200, 40});
        cell->countText = AddText(count, "", 30);
    }
    return row;
}

// Adds behaviour to objects built elsewhere. A missing tab or battle window is skipped without a
// message, so a renamed object shows up only as an absent button. A second call would add the
// components and marks again.
void ShopWindowBuilder::AttachMenuButtons(const BaseSceneLayers& layers) {
    if (auto* tab = FindByName(layers.root, "ShopTab")) {
        auto* go = tab->gameObject();
        // Puts the existing tab itself under a hidden group. From then on its visibility is
        // controlled through the showable stored below.
        HiddenGroup(go);
        auto* shopButton = go->AddComponent<OpenShopWindow>();
        shopButton->showable = go->GetComponent<ShowableComponent>();
        shopButton->newImage = Mark(tab, "New", {1, 1}, {-8, -8}, {36, 36}, kNewMark);
        auto* glowGo = Node("Glow", tab);
        Stretch(glowGo, {-10, -10}, {-10, -10});
        AddImage(glowGo, {1, 0.9f, 0.4f, 0.5f}, false);
        auto* glowGroup = glowGo->AddComponent<engine::CanvasGroup>();
        glowGroup->alpha = 0;
        // The glow is a later child and lies over the tab, so it must not block the taps that open
        // the shop.
        glowGroup->blocksRaycasts = false;
        auto* glow = glowGo->AddComponent<PlayGlowItemComponent>();
        glow->canvasGroup = glowGroup;
        shopButton->glow = glow;
    }
    if (auto* battle = FindByName(layers.windows, "BattleWindow")) {
        auto* go = Node("NoAdsButton", battle);
        // The offset includes the header's height, which puts the button 30 below the header.
        Place(go, {0, 1}, {30, -kHeaderHeight - 30}, {220, 110});
        HiddenGroup(go);
        AddImage(go, kButton);
        auto* button = go->AddComponent<engine::Button>();
        Label(go->transform(), "No Ads", 36);
        auto* noAds = go->AddComponent<NoAdsButton>();
        noAds->showable = go->GetComponent<ShowableComponent>();
        noAds->button = button;
    }
}

// The menu buttons come last, but they depend on neither earlier step. What they need is that
// `layers` already contains the tab and the battle window.
void ShopWindowBuilder::Build(const BaseSceneLayers& layers) {
    BuildWindow(layers.windows);
    BuildTransferPrompt(layers.root);
    AttachMenuButtons(layers);
}

int ShopWindowBuilder::Check(std::ostream& out) {
    // Lets the check run by itself, before any shop window has been built.
    RegisterTemplates();
    const struct {
        const char* id;
        // The lambdas capture nothing, so they convert to plain function pointers and the table
        // needs no allocation.
        bool (*has)(engine::GameObject*);
    } templates[] = {
        {kContentItemTemplate, [](engine::GameObject* go) { return go->GetComponent<ShopWindowContentItem>() != nullptr; }},
        {kFreeTemplate, [](engine::GameObject* go) { return go->GetComponent<ShopWindowItemFree>() != nullptr; }},
        {kPriceTemplate, [](engine::GameObject* go) { return go->GetComponent<ShopWindowItemPrice>() != nullptr; }},
        {kCostTemplate, [](engine::GameObject* go) { return go->GetComponent<ShopWindowItemCost>() != nullptr; }},
        {kBigPriceTemplate, [](engine::GameObject* go) { return go->GetComponent<ShopWindowItemBigPrice>() != nullptr; }},
        {kBigCostTemplate, [](engine::GameObject* go) { return go->GetComponent<ShopWindowItemBigCost>() != nullptr; }},
    };
    int problems = 0;
    for (const auto& t : templates) {
        auto* go = engine::Templates::Instantiate(t.id);
        // The null test comes first, so `has` never receives a missing object. Either failure
        // counts as one problem per template, and the loop goes on to report the rest.
        if (!go || !t.has(go)) {
            out << "shop template " << t.id << ": missing or without its view\n";
            ++problems;
        }
        // Objects that failed the test are destroyed too, and at once, so the check leaves none of
        // its samples in the scene.
        if (go) engine::DestroyImmediate(go);
    }
    // Zero means that each template produced an object with its view.
    return problems;
}

}  // namespace qel
