// The squad window and its formation panel: the squad's cards and the outside cards, made
// once and re-keyed; the two-click changes with their highlights and crossing; the power
// on every card after equipping.
#include "core/wallet/Stock.h"
#include "engine/ui/UI.h"
#include "inventory/UnitInventoryEquipmentManager.h"
#include "progression/SquadSaveManager.h"
#include "progression/UnitUpgradeManager.h"
#include "progression/squad/SquadFormationDeployTransitionAnim.h"
#include "progression/squad/SquadFormationDeployedContent.h"
#include "progression/squad/SquadFormationUndeployedContent.h"
#include "progression/squad/SquadItemDeployedSlotItem.h"
#include "progression/squad/SquadItemUnitUpgrade.h"
#include "progression/squad/SquadWindowDeployedContent.h"
#include "progression/squad/SquadWindowUndeployedContent.h"
#include "tests/progression/SquadWindowsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace qel::test {
namespace {

// The units of the set-up data under short names, so that expected squads read as orders of
// letters. The last one has only a base ability.
constexpr int A = 168, B = 173, C = 176, D = 188, E = 184;

class SquadWindowTest : public SquadWindowsTest {
protected:
    // Starts all listed units at level 0, in the given opening order. The records are saved before
    // BuildAll, so that what is built finds them.
    void Menus(const std::vector<int>& open, const std::vector<int>& squad) {
        std::vector<std::pair<int, int>> levels;
        for (int id : open) levels.emplace_back(id, 0);
        Progress(levels, squad);
        BuildAll();
    }
    // Cards in slot order, including those of empty slots, so callers filter them with Shown.
    static std::vector<SquadItem*> SlotCards() {
        std::vector<SquadItem*> cards;
        for (auto& card : Squad()->deployedContent->items) cards.push_back(card->GetSquadItem());
        return cards;
    }
    // Outside cards of the squad window: key -> the unit the card shows.
    static std::map<int, int> OutsideCards() {
        // Key and displayed unit are collected separately. A card that was re-keyed but still
        // shows its former unit would appear as a pair of different ids.
        std::map<int, int> shown;
        for (const auto& [id, card] : Squad()->undeployedContent->items.Cards())
            shown[id] = card->GetSquadItem()->CurrID();
        return shown;
    }
    static std::map<int, int> FormationOutside() {
        std::map<int, int> shown;
        for (const auto& [id, card] : Formation()->undeployedContent->items.Cards()) shown[id] = card->CurrID();
        return shown;
    }
    // Searches the squad's cards by unit first and then the outside ones, so a test can name a
    // unit without knowing where it currently sits. A unit found in neither place gives null,
    // which Click reports.
    static SquadItemSelectToDeploy* FormationCard(int id) {
        auto& squad = Formation()->deployedContent->items;
        if (auto it = squad.find(id); it != squad.end()) return it->second.get();
        return Formation()->undeployedContent->items.Find(id);
    }
    static std::vector<int> FormationSlots() {
        std::vector<int> ids;
        // Hidden cards are skipped, which leaves out empty slots and also the cards that are
        // hidden during a crossing.
        for (auto& card : Formation()->deployedContent->viewItems)
            if (card->showable->IsShow()) ids.push_back(card->CurrID());
        return ids;
    }
    static void Click(int id) {
        auto* card = FormationCard(id);
        // A failed assertion here leaves only this helper, and the calling test goes on.
        ASSERT_NE(card, nullptr) << id;
        Tap(card->itemButton.get());
        // Just one frame passes, so that a test can look at the crossing while it is still
        // playing.
        engine::Engine::Frame();
    }
    static int Highlighted() {
        int n = 0;
        // A card counts once whether it is selected or swinging, so 0 means that no highlight is
        // left on either side of the panel.
        for (auto& card : Formation()->deployedContent->viewItems) n += card->IsSelected() || card->IsSwinging();
        for (const auto& [id, card] : Formation()->undeployedContent->items.Cards())
            n += card->IsSelected() || card->IsSwinging();
        return n;
    }
};

TEST_F(SquadWindowTest, SquadOfTwoShowsTwoCardsAndTheThirdSlotsMarker) {
    Menus({A, B, D}, {A, B});
    OpenSquad();
    EXPECT_EQ(Shown(SlotCards()), (std::vector<int>{A, B}));
    auto& markers = Squad()->deployedContent->slotItems;
    ASSERT_EQ(markers.size(), 3u);
    // The two filled slots hide their markers, and only the empty third slot shows one.
    EXPECT_FALSE(markers[0]->showable->IsShow());
    EXPECT_FALSE(markers[1]->showable->IsShow());
    EXPECT_EQ(markers[2]->showable->GetComponent<engine::CanvasGroup>()->alpha, 1);  // as the scene set it
    EXPECT_EQ(OutsideCards(), (std::map<int, int>{{D, D}}));
}

TEST_F(SquadWindowTest, UnitOpenedWhileFullGetsAnOutsideCardAtTheNextOpening) {
    Menus({A, B, C, D}, {A, B, C});
    OpenSquad();
    auto* dCard = Squad()->undeployedContent->items.Find(D);
    WindowManager::CloseAllWindows();
    UnitUpgradeManager::OpenUnit(E);
    // Opening a unit does not create its card at once. The list catches up when the window is
    // opened again.
    EXPECT_EQ(OutsideCards().count(E), 0u);
    OpenSquad();
    EXPECT_EQ(OutsideCards(), (std::map<int, int>{{D, D}, {E, E}}));
    EXPECT_EQ(Squad()->undeployedContent->items.Find(D), dCard);  // made once, reused
}

TEST_F(SquadWindowTest, OutsideCardsShowTheirUnitsLevelAfresh) {
    Menus({A, B, C, D}, {A, B, C});
    OpenSquad();
    // The five units of D's own resource pay for its first upgrade. The second opening then has to
    // re-read the level, which displays as "2" for a stored 1.
    Stock::Add(setup::ResourceOf(D), 5, AnalResType::None);
    UnitUpgradeManager::UpgradeLevel(D);
    OpenSquad();
    auto* card = Squad()->undeployedContent->items.Find(D)->GetSquadItem();
    EXPECT_EQ(card->levelText->text, "2");
}

TEST_F(SquadWindowTest, CardClickOpensTheUnitWindow) {
    Menus({A, B, D}, {A, B});
    OpenSquad();
    Tap(Squad()->undeployedContent->items.Find(D)->itemButton.get());
    engine::Engine::RunSeconds(0.5);
    EXPECT_TRUE(WindowManager::IsWindowOpen(WindowType::UnitUpgradeWindow));
    EXPECT_EQ(Unit()->currId, D);
}

TEST_F(SquadWindowTest, TwoSquadCardsSwapTheirSlots) {
    Menus({A, B, C}, {A, B, C});
    OpenSquad();
    OpenFormation();
    Click(A);
    Click(C);
    // The squad changes with the second click, before the crossing has finished, so the animation
    // only displays a swap that is already stored.
    EXPECT_EQ(SquadSaveManager::GetSave(), (std::vector<int>{C, B, A}));
    auto* cross = Formation()->transitionAnim.get();
    EXPECT_TRUE(cross->IsPlaying());
    EXPECT_EQ(FormationSlots(), (std::vector<int>{B}));  // the two crossing cards hide meanwhile
    // Longer than the crossing, so the cards are visible again and in their new slots.
    engine::Engine::RunSeconds(0.6);
    EXPECT_FALSE(cross->IsPlaying());
    EXPECT_FALSE(cross->showable->IsShow());
    EXPECT_EQ(FormationSlots(), (std::vector<int>{C, B, A}));
    // Lookup by unit and position must agree after the swap: C is now found on the first slot's
    // card and A on the third's.
    EXPECT_EQ(FormationCard(C), Formation()->deployedContent->viewItems[0].get());
    EXPECT_EQ(FormationCard(A), Formation()->deployedContent->viewItems[2].get());
    EXPECT_EQ(Shown(SlotCards()), (std::vector<int>{C, B, A}));
    EXPECT_EQ(Highlighted(), 0);
}

TEST_F(SquadWindowTest, OutsideUnitReplacesAMemberAndTakesOverItsCard) {
    Menus({A, B, D}, {A, B});
    OpenSquad();
    OpenFormation();
    Click(D);
    // The outside unit was clicked first, so the member clicked second gives up its place: A, B
    // becomes A, D.
    Click(B);
    EXPECT_EQ(SquadSaveManager::GetSave(), (std::vector<int>{A, D}));
    engine::Engine::RunSeconds(0.6);
    EXPECT_EQ(FormationSlots(), (std::vector<int>{A, D}));
    // B moves into the outside list under its own key, and no entry for D stays behind there.
    EXPECT_EQ(FormationOutside(), (std::map<int, int>{{B, B}}));
    EXPECT_EQ(Shown(SlotCards()), (std::vector<int>{A, D}));
    EXPECT_EQ(OutsideCards(), (std::map<int, int>{{B, B}}));
}

// A pair of clicks that must cancel out, with a name for the test's title.
struct NoChangeRow {
    const char* name;
    std::vector<int> clicks;
};

class FormationNoChangeTest : public SquadWindowTest, public ::testing::WithParamInterface<NoChangeRow> {};

TEST_P(FormationNoChangeTest, LeavesTheSquadAndClearsTheHighlights) {
    Menus({A, B, D, E}, {A, B});
    OpenSquad();
    OpenFormation();
    for (int id : GetParam().clicks) Click(id);
    EXPECT_EQ(SquadSaveManager::GetSave(), (std::vector<int>{A, B}));
    EXPECT_EQ(Highlighted(), 0);
    // Zero means that no first click is waiting for its partner. A leftover id would make the next
    // click complete a pair instead of starting one.
    EXPECT_EQ(Formation()->firstClickId, 0);
    EXPECT_FALSE(Formation()->transitionAnim->IsPlaying());
    // The next click starts afresh.
    Click(A);
    EXPECT_TRUE(FormationCard(A)->IsSelected());
}

// The squad card and the outside card are each clicked twice, and then two outside cards are
// tried, which have no slot to exchange. The row's name becomes part of the test name, so it has
// to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Clicks, FormationNoChangeTest,
                         ::testing::Values(NoChangeRow{"SameSquadCardTwice", {A, A}},
                                           NoChangeRow{"SameOutsideCardTwice", {D, D}},
                                           NoChangeRow{"TwoOutsideCards", {D, E}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SquadWindowTest, FirstClickMarksTheCardAndSwingsItsPartners) {
    Menus({A, B, D, E}, {A, B});
    OpenSquad();
    OpenFormation();
    Click(A);
    EXPECT_TRUE(FormationCard(A)->IsSelected());
    EXPECT_FALSE(FormationCard(A)->IsSwinging());
    // A member can trade with another member or with an outside unit, so both kinds of cards
    // swing.
    for (int id : {B, D, E}) EXPECT_TRUE(FormationCard(id)->IsSwinging()) << id;
    engine::Engine::RunSeconds(0.05);
    const float z = FormationCard(B)->GetSquadItem()->transform()->localEulerAngles().z;
    // Euler angles are read as 0 to 360, so a small tilt to the negative side arrives as a large
    // number: 357 becomes -3. Without this the limit below would fail.
    const float signedZ = z > 180 ? z - 360 : z;
    EXPECT_LE(std::fabs(signedZ), SquadItemSelectToDeploy::kSwingDegrees + 0.01f);
    EXPECT_LT(signedZ, 0);  // from -4 on its way to +4

    Click(A);  // cancel
    Click(D);  // an outside card swings only the squad's cards
    EXPECT_TRUE(FormationCard(D)->IsSelected());
    EXPECT_TRUE(FormationCard(A)->IsSwinging());
    EXPECT_TRUE(FormationCard(B)->IsSwinging());
    EXPECT_FALSE(FormationCard(E)->IsSwinging());

    // The panel is closed while D is still selected and the members are swinging. Closing has to
    // drop the pending choice and turn the cards upright again.
    Formation()->OnSaveButtonClick();
    EXPECT_FALSE(Formation()->IsShow());
    EXPECT_EQ(Highlighted(), 0);
    EXPECT_EQ(FormationCard(B)->GetSquadItem()->transform()->localRotation(), engine::Quaternion(1, 0, 0, 0));
}

TEST_F(SquadWindowTest, UnitThatJoinedTheSquadElsewhereLeavesTheOutsideList) {
    Menus({A, B, D}, {A});
    OpenSquad();
    EXPECT_EQ(OutsideCards(), (std::map<int, int>{{B, B}, {D, D}}));
    WindowManager::CloseAllWindows();
    // The squad grows without the formation panel. One call fills one slot with B, the earliest
    // opened unit outside, so D stays on the outside list.
    SquadSaveManager::CheckSquadSlots();  // the level after a battle opens a slot for B
    ASSERT_EQ(SquadSaveManager::GetSave(), (std::vector<int>{A, B}));
    OpenSquad();
    EXPECT_EQ(OutsideCards(), (std::map<int, int>{{D, D}}));
    EXPECT_EQ(Shown(SlotCards()), (std::vector<int>{A, B}));
}

TEST_F(SquadWindowTest, EquippingRefreshesThePowerOfEveryCard) {
    // A glove whose only boost is 7, written before the menus are built so that the item is known
    // when it is equipped.
    assets().Write("Data/Entities/Equipment/399.json",
                   EntityJson(399, "Equipment", "Glove399",
                              R"([{"type":"EquipmentTypeComponent","Type":"Gloves"},)"
                              R"({"type":"RarityTypeComponent","RarityType":"Common"},)"
                              R"({"type":"CharacteristicBoostList","Boosts":[{"CharacteristicID":3,"Value":7,"PercentValue":0}]}])"));
    Menus({A, B, D}, {A, B});
    OpenSquad();
    // Both card pointers are taken before equipping, so the new power has to reach the existing
    // cards while the window stays open.
    auto* inside = SlotCards()[1];
    auto* outside = Squad()->undeployedContent->items.Find(D)->GetSquadItem();
    EXPECT_EQ(inside->buildingResourceCountText->text, "0");
    // Two copies of the same glove with separate ids, one for a member and one for an outside
    // unit. Each card must then go from "0" to "7".
    const auto items = Items({{399, 0}, {399, 0}});
    UnitInventoryEquipmentManager::EquipItem(B, items[0], EquipmentType::Gloves);
    UnitInventoryEquipmentManager::EquipItem(D, items[1], EquipmentType::Gloves);
    EXPECT_EQ(inside->buildingResourceCountText->text, "7");
    EXPECT_EQ(outside->buildingResourceCountText->text, "7");
}

}  // namespace
}  // namespace qel::test
