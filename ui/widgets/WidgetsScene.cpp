/*
 * Builds the widgets of the base scene in code and wires their components together. The entry
 * function registers the flying icon's template, then, given a root, marks the main canvas, adds
 * the landing targets and last the resource panel, which it returns. Each builder creates an
 * object, places its rect, adds components and stores pointers to them in the component that will
 * use them. The panel and its counters meet later, when the panel's Awake searches its children.
 */
#include "ui/widgets/WidgetsScene.h"

#include "core/wallet/StaticIds.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/widgets/CanvasFitting.h"
#include "ui/widgets/FlyResourcesAnim.h"
#include "ui/widgets/TweenAnimations.h"
#include "ui/widgets/WindowsNeedResourcePanel.h"

#include <string>
#include <vector>

namespace qel {
namespace {

// The panel measures its first counter and sizes its background from that width, so a change here
// also changes the background.
constexpr float kItemWidth = 150;
constexpr float kItemHeight = 80;
constexpr float kPanelHeight = 110;

engine::GameObject* TopAnchored(const std::string& name, engine::Transform* parent, float anchorX,
                                engine::Vector2 position, engine::Vector2 size) {
    auto* go = engine::CreateUIObject(name, parent);
    auto* rt = engine::RectOf(go);
    // Equal anchors make the size delta the real size. With the pivot at the top centre, the
    // position is the offset of the top edge, so a y of -20 leaves a gap of 20 below the parent's
    // top.
    rt->setAnchors({anchorX, 1}, {anchorX, 1});
    rt->setPivot({0.5f, 1});
    rt->setAnchoredPosition(position);
    rt->setSizeDelta(size);
    return go;
}

void BuildNeedItem(engine::Transform* grid, int index) {
    auto* go = engine::CreateUIObject("NeedResourceItem" + std::to_string(index), grid);
    engine::RectOf(go)->setSizeDelta({kItemWidth, kItemHeight});
    auto* buttonImage = go->AddComponent<engine::Image>();
    // Fully transparent, as it only gives the button a surface. The icon, count and plus below
    // turn raycastTarget off so that they don't take the tap instead.
    buttonImage->color = engine::Color(1, 1, 1, 0);
    auto* button = go->AddComponent<engine::Button>();
    auto* item = go->AddComponent<NeedResourceItem>();
    item->button = button;
    item->buttonImage = buttonImage;

    auto* icon = engine::CreateUIObject("Icon", go->transform());
    auto* iconRect = engine::RectOf(icon);
    // Flush with the left edge and centred in height: 64 of 80 units leaves 8 above and below.
    iconRect->setAnchors({0, 0.5f}, {0, 0.5f});
    iconRect->setPivot({0, 0.5f});
    iconRect->setSizeDelta({64, 64});
    auto* iconImage = icon->AddComponent<engine::Image>();
    iconImage->raycastTarget = false;
    iconImage->preserveAspect = true;
    item->itemImage = iconImage;

    auto* count = engine::CreateUIObject("Count", go->transform());
    auto* countRect = engine::RectOf(count);
    // Stretched over the item, less 70 on the left and 24 on the right. Of 150 units, 56 remain
    // for the number, clear of the icon and the plus.
    countRect->setAnchors({0, 0}, {1, 1});
    countRect->setOffsetMin({70, 0});
    countRect->setOffsetMax({-24, 0});
    auto* countText = count->AddComponent<engine::Text>();
    countText->fontSize = 30;
    countText->alignment = engine::TextAnchor::MiddleCenter;
    countText->raycastTarget = false;
    item->countText = countText;

    auto* plus = engine::CreateUIObject("Plus", go->transform());
    auto* plusRect = engine::RectOf(plus);
    plusRect->setAnchors({1, 0.5f}, {1, 0.5f});
    plusRect->setPivot({1, 0.5f});
    plusRect->setSizeDelta({24, 24});
    auto* plusText = plus->AddComponent<engine::Text>();
    plusText->text = "+";
    plusText->fontSize = 28;
    plusText->alignment = engine::TextAnchor::MiddleCenter;
    plusText->raycastTarget = false;
    item->plusText = plusText;
}

WindowsNeedResourcePanel* BuildNeedResourcePanel(engine::Transform* uiRoot) {
    auto* go = TopAnchored("WindowsNeedResourcePanel", uiRoot, 0.5f, {0, -20}, {600, kPanelHeight});
    auto* group = go->AddComponent<engine::CanvasGroup>();
    // Starts invisible and without input; the panel later shows and hides itself through the
    // ShowableComponent.
    group->alpha = 0;
    group->setInteractable(false);
    group->blocksRaycasts = false;
    auto* showable = go->AddComponent<ShowableComponent>();

    auto* back = engine::CreateUIObject("Back", go->transform());
    auto* backRect = engine::RectOf(back);
    // Only the height lasts: UpdatePanel sets a new width for each resource list and keeps y.
    backRect->setSizeDelta({600, kPanelHeight});
    auto* backImage = back->AddComponent<engine::Image>();
    backImage->color = engine::Color(0, 0, 0, 0.55f);
    backImage->type = engine::Image::Type::Sliced;

    auto* grid = engine::CreateUIObject("Grid", go->transform());
    engine::RectOf(grid)->setAnchors({0, 0}, {1, 1});
    engine::RectOf(grid)->setSizeDelta({0, 0});
    auto* layout = grid->AddComponent<engine::HorizontalLayoutGroup>();
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // With size control and forced expansion off, the layout only places the counters and they
    // keep their own size.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->spacing = WindowsNeedResourcePanel::DefaultSpacing;
    // The number built here caps how many resources can be shown at once, since UpdatePanel stops
    // at the last counter.
    for (int i = 0; i < WindowsNeedResourcePanel::MaxCount; ++i) BuildNeedItem(grid->transform(), i);

    auto* panel = go->AddComponent<WindowsNeedResourcePanel>();
    panel->showable = showable;
    panel->back = backRect;
    panel->grid = layout;
    return panel;
}

void BuildFlyTarget(engine::Transform* parent, const std::string& name, float anchorX, std::vector<int> resIds) {
    auto* go = TopAnchored(name, parent, anchorX, {0, -60}, {100, 100});
    auto* pump = go->AddComponent<PlayTransformPumpAnim>();
    auto* target = go->AddComponent<FlyResourceTarget>();
    target->resIds = std::move(resIds);
    target->anim = pump;
}

void BuildFlyTargets(engine::Transform* uiRoot) {
    auto* go = engine::CreateUIObject("FlyResourceTargets", uiRoot);
    // Fills the whole root, so the targets' anchors are fractions of its width: 0.25 is a quarter
    // of the way across.
    engine::RectOf(go)->setAnchors({0, 0}, {1, 1});
    engine::RectOf(go)->setSizeDelta({0, 0});
    BuildFlyTarget(go->transform(), "GoldTarget", 0.25f, {StaticIds::Gold});
    BuildFlyTarget(go->transform(), "GemTarget", 0.75f, {StaticIds::Gem});
    // One landing place serves nine resources; gold and gems have their own.
    BuildFlyTarget(go->transform(), "RewardTarget", 0.5f,
                   {StaticIds::Rating, StaticIds::WeaponBlueprint, StaticIds::Wood, StaticIds::Crystal,
                    StaticIds::CommonUpgradeToken, StaticIds::RareUpgradeToken, StaticIds::MythicUpgradeToken,
                    StaticIds::LegendaryUpgradeToken, StaticIds::CraftScroll});
}

void MarkMainCanvas(engine::Transform* uiRoot) {
    // Needs a non-null root, which the caller has checked. A mark already found on the root or
    // above it is left alone.
    if (uiRoot->gameObject()->GetComponentInParent<MainCanvas>(true)) return;
    engine::GameObject* top = uiRoot->gameObject();
    // Walks to the top and overwrites on each canvas found, so the outermost one wins. With no
    // canvas at all, the root itself gets the mark.
    for (engine::Transform* t = uiRoot; t; t = t->parent())
        if (t->gameObject()->GetComponent<engine::Canvas>()) top = t->gameObject();
    top->AddComponent<MainCanvas>();
}

}  // namespace

WindowsNeedResourcePanel* BuildWidgetsIntoBaseScene(engine::Transform* uiRoot) {
    // Comes before the null check, so the template is registered even when there is no root to
    // build under.
    RegisterFlyAnimItemTemplate();
    if (!uiRoot) return nullptr;
    // Fields are set before the components wake, as the editor's values were.
    engine::BuildScope scope;
    MarkMainCanvas(uiRoot);
    BuildFlyTargets(uiRoot);
    return BuildNeedResourcePanel(uiRoot);
}

}  // namespace qel
