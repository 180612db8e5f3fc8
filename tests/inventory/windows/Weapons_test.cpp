/*
 * Drives the weapons window, the weapon info window and the quick panel by taps, and checks what
 * they show against the inventory, the stock and the sent analytics events. WriteData supplies
 * five weapons whose rarity, boosts and successor are picked to bring out particular cases, such
 * as a rarity upgrade that is refused. In the level and rarity tests a tap changes the item, and
 * the open window is expected to follow without being reopened. Levels are stored from 0 and shown
 * from 1, so a stored level of 2 reads as 3.
 */
#include "core/analytics/MyAnalytics.h"
#include "engine/Find.h"
#include "engine/Format.h"
#include "inventory/EquipmentCharacteristicUpgrade.h"
#include "inventory/windows/CharacteristicItem.h"
#include "inventory/windows/EquipmentItem.h"
#include "inventory/windows/InventoryWindow.h"
#include "inventory/windows/PersonageItem.h"
#include "inventory/windows/PersonageItemPanel.h"
#include "inventory/windows/RarityUnlockItem.h"
#include "inventory/windows/WeaponCharacteristicItem.h"
#include "inventory/windows/WeaponItemInfoWindow.h"
#include "inventory/windows/WeaponPanelItem.h"
#include "inventory/windows/WeaponUpgradeItem.h"
#include "inventory/windows/WeaponUpgradeItemClose.h"
#include "inventory/windows/WeaponsContent.h"
#include "inventory/windows/WeaponsPanel.h"
#include "inventory/windows/WeaponsWindow.h"
#include "inventory/windows/InventoryWindowsTestSupport.h"
#include "progression/scenes/ProgressionUI.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/CostWidgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qel::test {
namespace {

namespace weapon {
inline constexpr int RareRifle = 301;    // Rare Riffle {3: 10} -> 302, with unlock badges
inline constexpr int MythicRifle = 302;  // Mythic Riffle {3: 20}
inline constexpr int StuckRifle = 303;   // Rare Riffle whose successor is a resource
inline constexpr int AimPistol = 304;    // Common Pistol {3: +25 %}, bars of five characteristics
inline constexpr int Sniper = 305;       // Common Sniper
}  // namespace weapon

// Builds the table of perks for the four rarities above Common. Badge 0 therefore stands for
// Uncommon, and the sprites and descriptions written here are the ones the badge checks look for.
std::string Unlocks() {
    std::string s = "{\"type\":\"EquipmentInfoDataComponent\",\"RarityUnlocks\":{";
    const char* names[] = {"Uncommon", "Rare", "Mythic", "Legendary"};
    for (int i = 0; i < 4; ++i)
        s += std::string(i ? "," : "") + "\"" + names[i] + "\":{\"Description\":\"" + names[i] +
             " perk\",\"Sprite\":\"Perk" + names[i] + "\",\"Color\":{\"r\":1,\"g\":1,\"b\":1,\"a\":1}}";
    return s + "}}";
}

// Joins the components into an array that opens in c and is closed at the return. A mergeTo of 0
// leaves out MergeDataComponent, so the weapon has no successor. The text in extra goes in as it
// is and must be a whole JSON object without a leading comma.
std::string WeaponJson(int id, const std::string& rarity, const std::string& type, const std::string& boosts,
                       int mergeTo, const std::string& extra = "") {
    std::string c = "[{\"type\":\"EquipmentTypeComponent\",\"Type\":\"Weapon\"},"
                    "{\"type\":\"RarityTypeComponent\",\"RarityType\":\"" + rarity + "\"}," +
                    "{\"type\":\"WeaponTypeDataComponent\",\"WeaponType\":\"" + type + "\"}," +
                    "{\"type\":\"CharacteristicBoostList\",\"Boosts\":[" + boosts + "]}";
    if (mergeTo) c += ",{\"type\":\"MergeDataComponent\",\"MergeItemId\":" + std::to_string(mergeTo) + "}";
    if (!extra.empty()) c += "," + extra;
    return EntityJson(id, "Equipment", "Weapon" + std::to_string(id), c + "]");
}

class WeaponsTest : public InventoryWindowsTest {
protected:
    void WriteData() override {
        InventoryTest::WriteData();
        const std::string dir = "Data/Entities/Equipment/";
        assets_->Write(dir + "301.json", WeaponJson(weapon::RareRifle, "Rare", "Riffle", Boost(3, 10), weapon::MythicRifle, Unlocks()));
        assets_->Write(dir + "302.json", WeaponJson(weapon::MythicRifle, "Mythic", "Riffle", Boost(3, 20), 0, Unlocks()));
        assets_->Write(dir + "303.json", WeaponJson(weapon::StuckRifle, "Rare", "Riffle", Boost(3, 10), item::Resource));
        std::string bars;
        // Five boosts, 3101 to 3105, one more than the info window has bars. The first carries
        // both a flat 5 and a share of 0.25, so the test can tell which of the two its bar shows.
        for (int i = 0; i < 5; ++i) bars += (i ? "," : "") + Boost(3101 + i, 5, i == 0 ? 0.25f : 0);
        assets_->Write(dir + "304.json",
                       WeaponJson(weapon::AimPistol, "Common", "Pistol", Boost(3, 0, 0.25f), 0,
                                  "{\"type\":\"WeaponInfoDataComponent\",\"Characteristcs\":{\"Boosts\":[" + bars + "]}}"));
        assets_->Write(dir + "305.json", WeaponJson(weapon::Sniper, "Common", "Sniper", Boost(3, 30), 0));
        assets_->Write("Data/Entities/Characteristic/3101.json",
                       "{\"Entity\":{\"Id\":3101,\"Type\":\"Characteristic\",\"ItemNameShort\":\"Damage\","
                       "\"Components\":[{\"type\":\"CharacteristicInfo\",\"MaximumValue\":100}]}}");
        // A MaxLevel of 4 gives five levels, stored as 0 to 4 and shown as "Lv. 1/5" to "Lv. 5/5".
        assets_->Write("Data/Entities/Managers/Rarity.json",
                       ManagerJson("{\"type\":\"EquipmentRarityDataManager\",\"RarityDatas\":["
                                   "{\"MaxLevel\":4,\"RarityType\":\"Common\"},{\"MaxLevel\":4,\"RarityType\":\"Uncommon\"},"
                                   "{\"MaxLevel\":4,\"RarityType\":\"Rare\"},{\"MaxLevel\":4,\"RarityType\":\"Mythic\"}]}"));
    }

    WeaponsWindow* Weapons() { return WindowManager::GetWindow<WeaponsWindow>(WindowType::WeaponsWindow); }
    WeaponUpgradeItem* Row(WeaponType type) { return Weapons()->content->RowOf(type); }
    // Opened the way a player does: the inventory window's weapons button.
    void OpenWeapons() {
        InventoryWindow::OpenWindowData(kUnitA);
        Settle();
        Tap(WindowManager::GetWindow<InventoryWindow>(WindowType::InventoryWindow)->weaponsButton.get());
        Settle();
    }
    static bool LooksActive(ButtonActive* a) { return a->button->GetComponent<engine::Image>()->sprite == "ButtonActive"; }
    static int Blueprints() { return Stock::GetCount(StaticIds::WeaponBlueprint); }
    static int UpgradeEvents() {
        const auto& sent = MyAnalytics::SentEvents();
        // Searching back from position 0 can match at the start alone, so this counts the events
        // whose id begins with "WeaponUpgrade".
        return static_cast<int>(std::count_if(sent.begin(), sent.end(),
                                              [](const auto& e) { return e.id.rfind("WeaponUpgrade", 0) == 0; }));
    }
};

TEST_F(WeaponsTest, ARowShowsLevelCostsAndTheRaritiesReached) {
    Give(weapon::RareRifle, 2);
    OpenWeapons();
    ASSERT_TRUE(WindowManager::IsWindowOpen(WindowType::WeaponsWindow));
    auto* row = Row(WeaponType::Riffle);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->levelText->text, "Lv. 3/5");
    EXPECT_EQ(row->levelUpCostItem->countText->text, "150");
    EXPECT_EQ(row->rarityUpCostItem->countText->text, "60");
    // 10 is the rifle's own boost and the rest is the bonus of stored level 2, not cut to a whole
    // number here.
    EXPECT_EQ(row->attackText->text, engine::Format::ShortestDigits(10 + EquipmentCharacteristicUpgrade::GetStatUpgradeValue(2), 9));
    const bool unlocked[] = {true, true, false, false};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto* badge = row->rarityUnlockItems[static_cast<std::size_t>(i)].get();
        EXPECT_EQ(badge->backRarityImage->enabled(), unlocked[i]);
        EXPECT_EQ(badge->icon->sprite, unlocked[i] ? "Perk" + std::string(i == 0 ? "Uncommon" : "Rare") : badge->lockSprite);
        // Badges start at Uncommon, so index i is paired with the enum value i + 1: the first
        // locked badge, 2, takes the border colour of value 3.
        EXPECT_EQ(badge->icon->color,
                  unlocked[i] ? engine::Color::White() : RarityUnlockItem::BorderColor(static_cast<RarityType>(i + 1)));
    }
    // The rifle's placeholder has gone; the sniper's and the shotgun's remain.
    std::vector<WeaponType> locked;
    for (auto& close : Weapons()->content->closeItems)
        if (close->gameObject()->activeSelf()) locked.push_back(close->weaponType);
    EXPECT_EQ(locked, (std::vector<WeaponType>{WeaponType::Sniper, WeaponType::Shotgun}));
    Weapons()->content->UpdateContentSize();
    const float rowStep = Weapons()->content->itemViewPrefab->rect().height + 18;
    // One weapon row plus the two placeholders still in view make three steps of row height plus
    // 18.
    EXPECT_FLOAT_EQ(engine::RectOf(Weapons()->content->gameObject())->sizeDelta().y, 3 * rowStep);
}

TEST_F(WeaponsTest, LevelUpStopsAtTheMaximumAndTheLooksFollowTheWallet) {
    int rifle = Give(weapon::RareRifle, 3);
    OpenWeapons();
    auto* row = Row(WeaponType::Riffle);
    EXPECT_FALSE(LooksActive(row->levelUpButtonActive.get()));
    Gold(1000);  // the open window follows the wallet
    EXPECT_TRUE(LooksActive(row->levelUpButtonActive.get()));
    Tap(row->levelUpButton.get());
    EXPECT_EQ(InventoryManager::GetInventoryItemLevel(rifle), 4);
    // Going from level 3 to 4 costs 200, where a rifle at level 2 is priced at 150.
    EXPECT_EQ(Stock::GetCount(StaticIds::Gold), 800);
    EXPECT_EQ(row->levelText->text, "Lv. 5/5");
    EXPECT_TRUE(row->levelUpMaxLvlText->activeSelf());
    EXPECT_FALSE(row->levelUpCostItem->gameObject()->activeSelf());
    // The 800 gold left would cover another 200, so it is the level limit and not the wallet that
    // stops this tap.
    Tap(row->levelUpButton.get());
    EXPECT_EQ(InventoryManager::GetInventoryItemLevel(rifle), 4);
    EXPECT_EQ(Stock::GetCount(StaticIds::Gold), 800);
}

TEST_F(WeaponsTest, ARarityUpKeepsTheLevelPaysOnceAndCountsTheStatUp) {
    Give(weapon::RareRifle, 3);
    Stock::Add(StaticIds::WeaponBlueprint, 100, AnalResType::None);
    OpenWeapons();
    auto* row = Row(WeaponType::Riffle);
    EXPECT_TRUE(LooksActive(row->rarityUpButtonActive.get()));
    Tap(row->rarityUpButton.get());
    EXPECT_EQ(Blueprints(), 40);
    EXPECT_EQ(row->currItemId(), weapon::MythicRifle);
    EXPECT_EQ(row->itemLevel(), 3);
    // The unique id is asked from the row after the tap, so the check holds whether the upgrade
    // changes the item in place or puts a new one in.
    EXPECT_EQ(InventoryManager::GetInventoryItemId(row->currUniqueId()), weapon::MythicRifle);
    EXPECT_EQ(UpgradeEvents(), 1);
    const auto bonus = [](int level) { return static_cast<int>(20 + EquipmentCharacteristicUpgrade::GetStatUpgradeValue(level)); };
    engine::Engine::Frame();
    // The count starts from the new rifle's 20 with the bonus of one level lower, not from the old
    // rifle's value, and reaches the figure for level 3 within 1.2 s.
    EXPECT_EQ(row->attackText->text, std::to_string(bonus(2)));
    engine::Engine::RunSeconds(1.2);
    EXPECT_EQ(row->attackText->text, std::to_string(bonus(3)));
    EXPECT_TRUE(row->rarityUnlockItems[2]->backRarityImage->enabled());  // Mythic reached

    // No successor now: nothing happens.
    Tap(row->rarityUpButton.get());
    EXPECT_EQ(Blueprints(), 40);
    EXPECT_EQ(UpgradeEvents(), 1);
}

TEST_F(WeaponsTest, ARefusedRarityUpTakesNothing) {
    // The successor is a resource, so no weapon can take the rifle's place. With 100 blueprints in
    // stock the price of 60 isn't what stops the tap, and the checks below show that payment, item
    // and events are left untouched.
    int rifle = Give(weapon::StuckRifle, 1);
    Stock::Add(StaticIds::WeaponBlueprint, 100, AnalResType::None);
    OpenWeapons();
    auto* row = Row(WeaponType::Riffle);
    Tap(row->rarityUpButton.get());
    EXPECT_EQ(Blueprints(), 100);
    EXPECT_EQ(row->currUniqueId(), rifle);
    EXPECT_EQ(InventoryManager::GetInventoryItemId(rifle), weapon::StuckRifle);
    EXPECT_EQ(UpgradeEvents(), 0);
}

TEST_F(WeaponsTest, APlaceholderHidesWhenItsTypeIsAddedButAPistolsNeverDoes) {
    OpenWeapons();
    auto* pistolGo = engine::GameObject::Create("PistolPlaceholder");
    pistolGo->AddComponent<WeaponUpgradeItemClose>()->weaponType = WeaponType::Pistol;
    Settle();
    // Closed before the weapons are given: the placeholder has to react to the inventory even so,
    // while the sniper's row is not there until the next opening.
    WindowManager::CloseWindow(WindowType::WeaponsWindow);
    Give(weapon::Sniper);
    Give(item::Pistol);
    auto sniper = std::find_if(Weapons()->content->closeItems.begin(), Weapons()->content->closeItems.end(),
                                [](auto& c) { return c->weaponType == WeaponType::Sniper; });
    ASSERT_NE(sniper, Weapons()->content->closeItems.end());
    EXPECT_FALSE((*sniper)->gameObject()->activeSelf());
    EXPECT_TRUE(pistolGo->activeSelf());
    EXPECT_EQ(Row(WeaponType::Sniper), nullptr);
    WindowManager::OpenWindow(WindowType::WeaponsWindow);
    EXPECT_NE(Row(WeaponType::Sniper), nullptr);
}

TEST_F(WeaponsTest, TheInfoWindowShowsBarsMainStatAndBadges) {
    int pistol = Give(weapon::AimPistol);
    WeaponItemInfoWindow::OpenWindowData(pistol, true);
    Settle();
    auto* info = WindowManager::GetWindow<WeaponItemInfoWindow>(WindowType::WeaponItemInfoWindow);
    ASSERT_TRUE(WindowManager::IsWindowOpen(WindowType::WeaponItemInfoWindow));
    EXPECT_TRUE(info->equipButton->gameObject()->activeSelf());
    // The pistol's boost has a flat part of 0 and a share of 0.25, so the main stat is written as
    // a percentage.
    EXPECT_EQ(info->mainCharacteristicItem->countText->text, "+25%");
    // Five characteristics, four bars: the bars fill, the fifth is logged.
    ASSERT_EQ(info->characteristicItems.size(), 4u);
    auto* first = info->characteristicItems[0].get();
    // 25 is the share of 0.25 in hundredths and not the flat 5. With MaximumValue at 100, a value
    // of 25 fills a quarter of the bar.
    EXPECT_EQ(first->characteristicItem->countText->text, "25");
    EXPECT_FLOAT_EQ(first->fillImage->fillAmount(), 0.25f);
    for (auto& bar : info->characteristicItems) EXPECT_TRUE(bar->gameObject()->activeSelf());
    WindowManager::CloseWindow(WindowType::WeaponItemInfoWindow);
    // A unique id of 0 must not open the window. The close above is needed, or it would still be
    // open from the pistol.
    WeaponItemInfoWindow::OpenWindowData(0, true);
    EXPECT_FALSE(WindowManager::IsWindowOpen(WindowType::WeaponItemInfoWindow));
}

TEST_F(WeaponsTest, TheWeaponSlotOpensTheInfoWindowWithoutEquip) {
    int rifle = Give(weapon::RareRifle);
    UnitInventoryEquipmentManager::EquipItem(kUnitA, rifle, EquipmentType::Weapon);
    InventoryWindow::OpenWindowData(kUnitA);
    Settle();
    auto* slot = WindowManager::GetWindow<InventoryWindow>(WindowType::InventoryWindow)
                     ->personageItemPanel->personageItems.at(InventoryEquipmentSlotType::Weapon)
                     .get();
    Tap(slot);
    Settle();
    auto* info = WindowManager::GetWindow<WeaponItemInfoWindow>(WindowType::WeaponItemInfoWindow);
    ASSERT_TRUE(WindowManager::IsWindowOpen(WindowType::WeaponItemInfoWindow));
    EXPECT_EQ(info->currUniqueId(), rifle);
    EXPECT_FALSE(info->equipButton->gameObject()->activeSelf());
    // The badges come from the rifle's unlock table: Uncommon and Rare reached.
    EXPECT_EQ(info->rarityUnlockItems[1]->blockImage->sprite, info->rarityUnlockItems[1]->unlockSprite);
    // Index 2 is Mythic, which a Rare rifle hasn't reached: the lock sprite is shown, yet the
    // perk's description can be read.
    EXPECT_EQ(info->rarityUnlockItems[2]->blockImage->sprite, info->rarityUnlockItems[2]->lockSprite);
    EXPECT_EQ(info->rarityUnlockItems[2]->text->text, "Mythic perk");
}

TEST(WeaponsPanelPlace, TheStripMovesLeftWithItsEntries) {
    // Between two and four entries the strip moves 360, or 180 for each. An empty strip is not on
    // that line, since two steps back from -55 would give 305 and not 370.
    EXPECT_FLOAT_EQ(WeaponsPanel::PanelX(0), 370);
    EXPECT_FLOAT_EQ(WeaponsPanel::PanelX(2), -55);
    EXPECT_FLOAT_EQ(WeaponsPanel::PanelX(4), -415);
}

// The quick panel on the home screen, with the real bars and home screen built.
class WeaponsPanelTest : public WeaponsTest {
protected:
    // The inherited BuildUI is not called, so the inventory windows have to be built here along
    // with the home screen.
    void BuildUI(const BaseSceneLayers& layers) override {
        BuildProgressionUI(layers);
        BuildInventoryUI(layers);
    }
};

TEST_F(WeaponsPanelTest, TappingTheCarriedWeaponOnlyClosesTheStrip) {
    int pistol = Give(item::Pistol);  // carried: the single-owner slot was empty
    int rifle = Give(weapon::RareRifle);
    WindowManager::OpenWindow(WindowType::BattleWindow);
    Settle();
    auto* panel = engine::Find::ObjectOfType<WeaponsPanel>(true);
    ASSERT_NE(panel, nullptr);
    Tap(panel->openPanelButton.get());
    Settle();
    EXPECT_TRUE(panel->isShow);
    // The same place as PanelX(2), for the pistol and the rifle.
    EXPECT_FLOAT_EQ(panel->panelRectTransform->anchoredPosition().x, -55);
    // Hidden entries are skipped, so one that still carries an old unique id isn't returned. The
    // cast on nullptr gives both returns the same type, which the lambda needs to deduce its own.
    auto entryOf = [&](int uniqueId) {
        for (auto& e : panel->weaponItems)
            if (e->gameObject()->activeSelf() && e->currUniqueId == uniqueId) return e.get();
        return static_cast<WeaponPanelItem*>(nullptr);
    };
    ASSERT_NE(entryOf(pistol), nullptr);
    EXPECT_TRUE(entryOf(pistol)->IsSelected());
    // Listening starts once the strip is open, so the empty journal below speaks for the tap on
    // the carried weapon alone: it closes the strip and equips nothing anew.
    Listen();
    Tap(entryOf(pistol)->button.get());
    Settle();
    EXPECT_FALSE(panel->isShow);
    EXPECT_TRUE(journal_.Lines().empty());

    Tap(panel->openPanelButton.get());
    Settle();
    Tap(entryOf(rifle)->button.get());
    Settle();
    EXPECT_EQ(InventoryEquipmentManager::GetEquipmentByType(EquipmentType::Weapon), rifle);
    EXPECT_TRUE(entryOf(rifle)->IsSelected());
    EXPECT_FALSE(entryOf(pistol)->IsSelected());
}

}  // namespace
}  // namespace qel::test
