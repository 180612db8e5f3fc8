/*
 * Builds a small game in a temporary asset folder and records what its item services do as lines
 * of text. The fixture writes the entity files and copies two sound clips before it starts the
 * services, because the start reads them. A test then gives itself items, calls Listen to
 * subscribe the journal and drop earlier lines, acts, and compares the journal with a full
 * expected list. Restart repeats the start over the same assets with chosen save records, and a
 * derived fixture can change the data by overriding WriteData.
 */
#pragma once
// A fresh game on a small equipment data set written by the test, with the item store up
// and one journal of sounds and events, so orders are checked whole.
#include "core/data/EntitiesDataManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/sound/SoundManager.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "data/DataTestSupport.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "inventory/InventoryEquipmentManager.h"
#include "inventory/InventoryManager.h"
#include "inventory/MergeManager.h"
#include "inventory/UnitEquipmentBoosts.h"
#include "inventory/UnitInventoryEquipmentManager.h"
#include "support/Fresh.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qel::test {

// Entity ids of the fixture.
namespace item {
inline constexpr int Gift = 2;           // Common Gloves, no successor: the first merges give 80, then 70
inline constexpr int GiftA = 80;         // Rare Gloves
inline constexpr int GiftB = 70;         // Uncommon Gloves
inline constexpr int Gloves = 10;        // Common Gloves -> 11; stats {3: 2 +10 %}, {50: 1}
inline constexpr int GlovesUp = 11;      // Uncommon Gloves
inline constexpr int Helmet = 20;        // Common Head -> 21; stats {1: 10}
inline constexpr int HelmetUp = 21;      // Uncommon Head
inline constexpr int RareHelmet = 22;    // Rare Head, no successor: not mergeable
inline constexpr int EpicVest = 30;      // Epic Chest
inline constexpr int LegendVest = 31;    // Legendary Chest
inline constexpr int BareBoots = 32;     // Common Boots with an empty stat list
inline constexpr int Pistol = 40;        // Common Pistol -> 41
inline constexpr int PistolUp = 41;      // Uncommon Pistol
inline constexpr int Rifle = 42;         // Common Riffle -> 43
inline constexpr int RifleUp = 43;       // Uncommon Riffle
inline constexpr int RarePistol = 44;    // Rare Pistol
inline constexpr int BadWeapon = 45;     // Common Riffle whose successor is a resource
inline constexpr int BadGloves = 46;     // Common Gloves whose successor is a resource
inline constexpr int Resource = 98;      // not equipment
}  // namespace item

// Two different wearers, so a test can tell the unit whose window is open from the unit that wears
// the item.
inline constexpr int kUnitA = 168;
inline constexpr int kUnitB = 169;

// The boosts text is pasted in as it is: Boost() results joined by commas, or an empty string for
// an empty list. A mergeTo of 0 leaves the merge component out altogether rather than writing a
// successor with id 0, and an empty weaponType does the same for the weapon component.
inline std::string EquipmentJson(int id, const std::string& type, const std::string& rarity, const std::string& boosts,
                                 int mergeTo = 0, const std::string& weaponType = "") {
    std::string c = "[{\"type\":\"EquipmentTypeComponent\",\"Type\":\"" + type + "\"}," +
                    "{\"type\":\"RarityTypeComponent\",\"RarityType\":\"" + rarity + "\"}," +
                    "{\"type\":\"CharacteristicBoostList\",\"Boosts\":[" + boosts + "]}";
    if (mergeTo) c += ",{\"type\":\"MergeDataComponent\",\"MergeItemId\":" + std::to_string(mergeTo) + "}";
    if (!weaponType.empty()) c += ",{\"type\":\"WeaponTypeDataComponent\",\"WeaponType\":\"" + weaponType + "\"}";
    c += "]";
    return EntityJson(id, "Equipment", "Item" + std::to_string(id), c);
}

// The percentage is a fraction, so 0.1f stands for 10 % and is written as 0.100000.
inline std::string Boost(int id, float value, float percent = 0) {
    return "{\"CharacteristicID\":" + std::to_string(id) + ",\"Value\":" + std::to_string(value) +
           ",\"PercentValue\":" + std::to_string(percent) + "}";
}

// One line per sound played and per event raised, in the order they happened.
class Journal {
public:
    // Sounds played since the last look are written first, so a sound that came before this event
    // also stands before it in the list.
    void Note(std::string line) {
        CatchUpSounds();
        lines_.push_back(std::move(line));
    }
    // Sounds are seen when the next event is noted, or here.
    const std::vector<std::string>& Lines() {
        // The reference is to the live list, which grows with later events. Copy it before
        // filtering lines out.
        CatchUpSounds();
        return lines_;
    }
    // Catching up before clearing moves seen_ past sounds already played. Without it they would
    // turn up in the list after the clear.
    void Clear() {
        CatchUpSounds();
        lines_.clear();
    }

private:
    // Every sound gets a new source on the sound object, appended in play order.
    void CatchUpSounds() {
        auto* music = SoundManager::MusicAudioSource().get();
        // With no music source there is nothing to scan, and seen_ stays where it was.
        if (!music) return;
        auto sources = music->gameObject()->GetComponents<SoundSource>();
        // The first two sources on the object are left out of the journal. With seen_ at 0 and
        // four sources, indexes 2 and 3 are looked at; with seen_ at 4 and five sources, just
        // index 4.
        for (std::size_t i = std::max(seen_, std::size_t{2}); i < sources.size(); ++i) {
            auto& audio = sources[i]->audio();
            // A source without a clip, or one that has stopped, is skipped for good, since seen_
            // moves past it below. A sound must therefore still be playing at the next catch-up to
            // be listed.
            if (!audio.clip() || !sources[i]->isPlaying()) continue;
            lines_.push_back("sound " + audio.clip()->name() + " " + Volume(audio.volume()));
        }
        seen_ = sources.size();
    }
    // One decimal keeps float noise out of the comparison: 0.6f becomes "0.6".
    static std::string Volume(float v) {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", v);
        return text;
    }
    // Counts sources already looked at, not lines written. It has to go back to 0 when the sound
    // object is built anew, which Restart does by assigning a fresh Journal.
    std::size_t seen_ = 0;
    std::vector<std::string> lines_;
};

class InventoryTest : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        assets_ = std::make_unique<TempAssets>();
        // Called from SetUp and not from a constructor, so the override of a derived fixture runs.
        // The files must exist before Start loads them.
        WriteData();
        std::filesystem::create_directories(assets_->Root() / "Sounds");
        for (const char* clip : {"Equip.ogg", "Dequip.ogg"})
            std::filesystem::copy_file(std::filesystem::path(QEL_SOURCE_ASSETS) / "Sounds" / clip,
                                       assets_->Root() / "Sounds" / clip);
        Start();
    }
    // The start-up's order: sound (which loads the data), the store, the single-owner slots.
    static void Start() {
        SoundManager::Initialization();
        InventoryManager::Initialization();
        InventoryEquipmentManager::Init();
    }
    // Like a new run of the game whose save holds these records (key, text).
    void Restart(const std::vector<std::pair<std::string, std::string>>& records) {
        engine::Engine::ResetAll();
        // The data directory and asset root are set again after the reset, before the records are
        // saved and the services load.
        engine::Storage::SetDataDir(dataDir());
        engine::Resources::SetRoot(assets_->Root());
        // Records go in before Start because the services read their saves while they initialize.
        for (const auto& [key, text] : records) SaveLoadDataManager::Save(key, text);
        // Assigned in place, so the address that Listen handed out stays that of the same journal
        // object, while its lines and source count start over.
        journal_ = Journal{};
        Start();
    }
    void TearDown() override {
        Fresh::TearDown();
        // The asset folder is released last, so the files are still there while the base fixture
        // shuts down.
        assets_.reset();
    }

    // An override can call this first and then write one of the files again, which replaces that
    // entity and leaves the rest as they are.
    virtual void WriteData() {
        using namespace item;
        auto& a = *assets_;
        const std::string dir = "Data/Entities/Equipment/";
        a.Write(dir + "2.json", EquipmentJson(Gift, "Gloves", "Common", Boost(3, 1)));
        a.Write(dir + "80.json", EquipmentJson(GiftA, "Gloves", "Rare", Boost(3, 8)));
        a.Write(dir + "70.json", EquipmentJson(GiftB, "Gloves", "Uncommon", Boost(3, 5)));
        // The one entity here with two stats, and the one with a percentage.
        a.Write(dir + "10.json", EquipmentJson(Gloves, "Gloves", "Common", Boost(3, 2, 0.1f) + "," + Boost(50, 1), GlovesUp));
        a.Write(dir + "11.json", EquipmentJson(GlovesUp, "Gloves", "Uncommon", Boost(3, 4)));
        a.Write(dir + "20.json", EquipmentJson(Helmet, "Head", "Common", Boost(1, 10), HelmetUp));
        a.Write(dir + "21.json", EquipmentJson(HelmetUp, "Head", "Uncommon", Boost(1, 20)));
        a.Write(dir + "22.json", EquipmentJson(RareHelmet, "Head", "Rare", Boost(1, 30)));
        a.Write(dir + "30.json", EquipmentJson(EpicVest, "Chest", "Epic", Boost(16, 9)));
        a.Write(dir + "31.json", EquipmentJson(LegendVest, "Chest", "Legendary", Boost(16, 8)));
        // The empty boost text gives "Boosts":[], so the component is present but has no stats.
        a.Write(dir + "32.json", EquipmentJson(BareBoots, "Boots", "Common", ""));
        a.Write(dir + "40.json", EquipmentJson(Pistol, "Weapon", "Common", Boost(3, 5), PistolUp, "Pistol"));
        a.Write(dir + "41.json", EquipmentJson(PistolUp, "Weapon", "Uncommon", Boost(3, 7), 0, "Pistol"));
        a.Write(dir + "42.json", EquipmentJson(Rifle, "Weapon", "Common", Boost(3, 6), RifleUp, "Riffle"));
        a.Write(dir + "43.json", EquipmentJson(RifleUp, "Weapon", "Uncommon", Boost(3, 8), 0, "Riffle"));
        a.Write(dir + "44.json", EquipmentJson(RarePistol, "Weapon", "Rare", Boost(3, 9), 0, "Pistol"));
        // No other weapon here is a Shotgun, so this one can be held beside a pistol.
        a.Write(dir + "45.json", EquipmentJson(BadWeapon, "Weapon", "Common", Boost(3, 1), Resource, "Shotgun"));
        a.Write(dir + "46.json", EquipmentJson(BadGloves, "Gloves", "Common", Boost(3, 1), Resource));
        a.Write("Data/Entities/Resource/98.json", EntityJson(Resource, "Resource", "Scrap"));
        a.Write("Data/Entities/Resource/25.json", EntityJson(StaticIds::Gold, "Resource", "Gold"));
        // Just Common and Uncommon have a row here. Rare, Epic and Legendary items exist in the
        // data without one.
        a.Write("Data/Entities/Managers/Rarity.json",
                ManagerJson("{\"type\":\"EquipmentRarityDataManager\",\"RarityDatas\":[{\"MaxLevel\":4,"
                            "\"RarityType\":\"Common\"},{\"MaxLevel\":9,\"RarityType\":\"Uncommon\"}]}"));
    }

    // Subscribes the journal to every event of the item services.
    void Listen() {
        // The same pointer is the subscriber passed to Add and the target captured by the lambdas,
        // so the journal must outlive the subscriptions. As a member of the fixture it keeps its
        // address.
        auto* j = &journal_;
        InventoryManager::OnAdd().Add(j, [j](int u, int i) { j->Note(Line("OnAdd", u, i)); });
        InventoryManager::OnTake().Add(j, [j](int u, int i) { j->Note(Line("OnTake", u, i)); });
        InventoryManager::OnUpdateItem().Add(j, [j](int u, int i) { j->Note(Line("OnUpdateItem", u, i)); });
        InventoryManager::OnUpdateItemLevel().Add(j, [j] { j->Note("OnUpdateItemLevel"); });
        UnitInventoryEquipmentManager::OnEquipedItem().Add(
            j, [j](int unit, int u, int i) { j->Note(Line("OnEquipedItem", unit, u, i)); });
        UnitInventoryEquipmentManager::OnDequipedItem().Add(
            j, [j](int unit, int u, int i) { j->Note(Line("OnDequipedItem", unit, u, i)); });
        UnitInventoryEquipmentManager::OnEquipUpdate().Add(j, [j] { j->Note("OnEquipUpdate"); });
        // The "Player." prefix separates the single-owner slots from the per-unit events, which
        // use the same names.
        InventoryEquipmentManager::OnEquipedItem().Add(j, [j](int u, int i) { j->Note(Line("Player.OnEquipedItem", u, i)); });
        InventoryEquipmentManager::OnDequipedItem().Add(
            j, [j](int u, int i) { j->Note(Line("Player.OnDequipedItem", u, i)); });
        InventoryEquipmentManager::OnEquipUpdate().Add(j, [j] { j->Note("Player.OnEquipUpdate"); });
        MergeManager::OnMergedOneItemDataUnit().Add(
            j, [j](int unit, const MergedData& d) { j->Note(Line("OnMergedOneItemDataUnit", unit, d.NewUniqueId)); });
        MergeManager::OnMergedOneItemData().Add(j, [j](const MergedData& d) { j->Note(Line("OnMergedOneItemData", d.NewUniqueId)); });
        MergeManager::OnMergedUpdate().Add(j, [j] { j->Note("OnMergedUpdate"); });
        MergeManager::OnAddToMerge().Add(j, [j](int u, int slot) { j->Note(Line("OnAddToMerge", u, slot)); });
        MergeManager::OnRemoveFromMerge().Add(j, [j](int u, int slot) { j->Note(Line("OnRemoveFromMerge", u, slot)); });
        MergeManager::OnResetMerge().Add(j, [j] { j->Note("OnResetMerge"); });
        Stock::OnAddResource().Add(j, [j](int r, int c) { j->Note(Line("Stock.Add", r, c)); });
        Stock::OnTakeResource().Add(j, [j](int r, int c) { j->Note(Line("Stock.Take", r, c)); });
        // Drops the sounds of the preparation, which were not yet in the list, so the first line
        // belongs to what the test does next.
        journal_.Clear();
    }

    // Joins the name and the numbers with spaces: Line("OnAdd", 4, 11) gives "OnAdd 4 11".
    // Expected lists are built with it too, so both sides share one format.
    template <class... A>
    static std::string Line(const std::string& name, A... args) {
        std::string s = name;
        ((s += " " + std::to_string(args)), ...);
        return s;
    }

    // Adds and answers the unique id (0 when refused).
    static int Give(int itemId, int level = 0) {
        // In a new game the ids count up from 1, and tests rely on this to foretell the id of a
        // merge result.
        int id = InventoryManager::GenerateUniqueItemId();
        return InventoryManager::Add(id, itemId, level) ? id : 0;
    }

    std::unique_ptr<TempAssets> assets_;
    // Restart overwrites the contents but keeps the object, whose address Listen passes on.
    Journal journal_;
};

}  // namespace qel::test
