// The view switches: floating texts spawn switched off, health bars, world pop-ins and
// outlines go, all only when the data asks for it.
#include "combat/views/HealthBarColor.h"
#include "core/pool/PrefabsManager.h"
#include "core/world/WorldManager.h"
#include "data/DataTestSupport.h"
#include "devtools/views/ViewGameSettingsTestManager.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/render/Outline.h"
#include "progression/QuestOutline.h"
#include "support/Fresh.h"
#include "ui/widgets/TweenAnimations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qel::test {
namespace {
using Switches = devtools::ViewGameSettingsDataManager::TestManager;

// An id apart from the two text templates, used as the control: its spawns must stay active
// whatever the switches say.
const std::string kOtherTemplate = "9025000000001";

std::string Record(bool hideAllViews, bool hideHpBars, bool hideDrop) {
    auto flag = [](bool b) { return b ? "true" : "false"; };
    return ManagerJson(std::string("{\"type\":\"ViewGameSettingsDataManager\",\"HideAllViews\":") + flag(hideAllViews) +
                       ",\"HideAllHpBars\":" + flag(hideHpBars) + ",\"HideEquipmentDrop\":" + flag(hideDrop) + "}");
}

class ViewSwitches : public Fresh {
protected:
    // Fills in the templates these tests spawn. Only ids registered here are remembered, so
    // TearDown leaves the game's own registrations in place.
    void SetUp() override {
        Fresh::SetUp();
        assets_ = std::make_unique<TempAssets>();
        // Stand-ins only where the game has no template of that id registered.
        for (const std::string& id : {std::string(Switches::kAttackTextTemplate),
                                      std::string(Switches::kResourceTextTemplate), kOtherTemplate}) {
            if (engine::Templates::IsRegistered(id)) continue;
            // The id is captured by value because the factory outlives the loop's temporary list,
            // and a reference would dangle by the time a test spawns.
            engine::Templates::Register(id, [id](engine::Transform* parent) {
                auto* go = engine::GameObject::Create("Template" + id, parent);
                go->AddComponent<PrefabComponent>()->UniqueId = id;
                return go;
            });
            registered_.push_back(id);
        }
    }
    void TearDown() override {
        for (const auto& id : registered_) engine::Templates::Unregister(id);
        Fresh::TearDown();
        assets_.reset();
    }
    // A failed spawn also returns false, which alone would satisfy an EXPECT_FALSE in the caller.
    // The null check inside records a failure of its own, so that case cannot pass unnoticed.
    static bool SpawnsActive(const std::string& id) {
        auto* p = PrefabsManager::Instantiate(PrefabRef(id));
        EXPECT_NE(p, nullptr) << id;
        return p && p->gameObject()->activeSelf();
    }
    // The world's set-up with the switches hooked, as at load.
    void Load(bool hideAllViews, bool hideHpBars, bool hideDrop) {
        // The order matters: the record must be in place first, then Init hooks the switches to
        // the set-up event, and raising the event lets them act. Objects a test wants switched off
        // must exist before this call.
        assets_->Write("Data/Entities/Managers/View.json", Record(hideAllViews, hideHpBars, hideDrop));
        Switches::Init();
        WorldManager::OnAfterAllInitialization().Invoke();
    }

    std::unique_ptr<TempAssets> assets_;
    std::vector<std::string> registered_;
};

// The drop flag is the only one set, so a text spawning inactive here would mean that it acts
// without HideAllViews.
TEST_F(ViewSwitches, WithoutHideAllViewsNothingSpawnsHiddenWhateverTheDropFlag) {
    Load(false, false, true);
    EXPECT_TRUE(SpawnsActive(Switches::kAttackTextTemplate));
    EXPECT_TRUE(SpawnsActive(Switches::kResourceTextTemplate));
    EXPECT_TRUE(SpawnsActive(kOtherTemplate));
}

TEST_F(ViewSwitches, HideAllViewsSpawnsTheTwoTextsOffAndLeavesOtherSpawnsAlone) {
    // The drop switch must not take every spawn with it: personages and shells come this way.
    Load(true, false, true);
    EXPECT_FALSE(SpawnsActive(Switches::kAttackTextTemplate));
    EXPECT_FALSE(SpawnsActive(Switches::kResourceTextTemplate));
    EXPECT_TRUE(SpawnsActive(kOtherTemplate));
}

// Adds the component while the object is still active and only then applies the wanted state, so a
// hidden object differs from a shown one in nothing but its active flag.
template <class T>
engine::GameObject* WithComponent(const char* name, bool active) {
    auto* go = engine::GameObject::Create(name);
    go->AddComponent<T>();
    go->SetActive(active);
    return go;
}

// The hidden pair starts inactive and must still be inactive after the load. The plain object has
// neither component and shows that the sweep does not take everything in the world.
TEST_F(ViewSwitches, HealthBarsAndWorldPopInsGoInactiveOnesIncluded) {
    auto* bar = WithComponent<HealthBarColor>("Bar", true);
    auto* hiddenBar = WithComponent<HealthBarColor>("HiddenBar", false);
    auto* popIn = WithComponent<ShowWorldElements>("PopIn", true);
    auto* hiddenPopIn = WithComponent<ShowWorldElements>("HiddenPopIn", false);
    auto* other = engine::GameObject::Create("Other");
    Load(true, true, false);
    for (auto* go : {bar, hiddenBar, popIn, hiddenPopIn}) EXPECT_FALSE(go->activeSelf()) << go->name();
    EXPECT_TRUE(other->activeSelf());
}

// The counterpart to the test above: with both hide flags off, the same components keep their
// objects active, even though the drop flag is on.
TEST_F(ViewSwitches, BarsAndPopInsStayWhileTheirSwitchesAreOff) {
    auto* bar = WithComponent<HealthBarColor>("Bar", true);
    auto* popIn = WithComponent<ShowWorldElements>("PopIn", true);
    Load(false, false, true);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_TRUE(popIn->activeSelf());
}

// Calls the outline switch directly, so neither a data record nor the set-up event is needed.
TEST_F(ViewSwitches, HideAllOutlinesSwitchesOffUnitAndQuestOutlines) {
    auto* unit = engine::GameObject::Create("Unit")->AddComponent<engine::Outline>();
    auto* quest = engine::GameObject::Create("Quest")->AddComponent<QuestOutline>();
    auto* away = engine::GameObject::Create("Away");
    auto* awayOutline = away->AddComponent<engine::Outline>();
    away->SetActive(false);
    // Passing false must be a plain no-op; checking it first proves that the later change comes
    // from the call with true.
    Switches::HideAllOutlines(false);
    EXPECT_TRUE(unit->enabled());
    Switches::HideAllOutlines(true);
    EXPECT_FALSE(unit->enabled());
    EXPECT_FALSE(quest->enabled());
    // Reads the component's own enabled flag, not the object's active state. It turns false only
    // if the search also reaches components on inactive objects.
    EXPECT_FALSE(awayOutline->enabled());
}

// No record is written, so Load is not used. The capture starts before Init in order to catch the
// message whether the hooking or the event logs it, and the text still spawns active because a
// missing record counts as no switch set.
TEST_F(ViewSwitches, AMissingRecordIsLoggedAndSwitchesNothing) {
    engine::LogCapture log;
    Switches::Init();
    WorldManager::OnAfterAllInitialization().Invoke();
    EXPECT_TRUE(SpawnsActive(Switches::kAttackTextTemplate));
    EXPECT_TRUE(log.Contains("no ViewGameSettingsDataManager"));
}

}  // namespace
}  // namespace qel::test
