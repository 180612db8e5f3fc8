/*
 * Runs the checks that build registered battle scenes and templates, write one message per problem
 * to a stream and return the number of problems. Some tests expect zero findings from real
 * content, others register something broken on purpose and look for its message. Scene and
 * template registrations are shared by the whole process, so each test that adds its own removes
 * them through a local guard's destructor. The last test covers the check on entity data, which it
 * feeds with JSON files written to a temporary resource root.
 */
#include "app/Boot.h"
#include "battle/explosions/Explosion.h"
#include "battle/explosions/MayExplode.h"
#include "battle/scenes/BattleAssetCheck.h"
#include "battle/scenes/BattleLevelScenes.h"
#include "battle/scenes/LevelGeometry.h"
#include "battle/scenes/TrenchTestLevel.h"
#include "battle/templates/BattleTemplates.h"
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchNavMove.h"
#include "battle/trenches/TrenchPoint.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/physics/Layers.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

class BattleAssetCheckTest : public qel::test::Fresh {};

TEST_F(BattleAssetCheckTest, TheTrenchLevelIsClean) {
    // The level is registered first because the check goes over what is registered. The stream is
    // printed on failure, so the log names the offending objects.
    qel::TrenchTestLevel::Register();
    std::ostringstream out;
    EXPECT_EQ(qel::CheckBattleObjects(out), 0) << out.str();
}

TEST_F(BattleAssetCheckTest, ReportsBodilessTargetsEmptyExplosionsAndUnknownLayers) {
    // Registrations outlive resets: these bad ones must not reach the other tests.
    struct Forget {
        // A destructor does the clean-up so that it also runs when the test leaves early. Leftover
        // entries would add their findings to later tests that expect zero.
        ~Forget() {
            engine::Templates::Unregister("BadProp");
            engine::SceneManager::Unregister("BadLevel");
        }
    } forget;
    engine::Templates::Register("BadProp", [](engine::Transform* parent) {
        auto* root = engine::GameObject::Create("Prop", parent);
        // The component is added without a Rigidbody, which is the first of the three problems.
        // The zero radius on the child is the second, and it shows that the check descends below a
        // template's root.
        root->AddComponent<qel::MayExplode>();
        auto* child = engine::GameObject::Create("Charge", root->transform());
        child->AddComponent<qel::Explosion>()->radius = 0;
        return root;
    });
    engine::SceneManager::Register("BadLevel", [] {
        // No layer is called Barrels, so the lookup gives -1, and that number appears in the
        // expected message.
        engine::GameObject::Create("Barrel")->setLayer(engine::LayerMask::NameToLayer("Barrels"));
    });
    std::ostringstream out;
    // The exact count matters as much as the texts: a fourth finding would mean that something
    // else registered is broken or that one problem is reported twice.
    EXPECT_EQ(qel::CheckBattleObjects(out), 3);
    const std::string text = out.str();
    EXPECT_NE(text.find("template BadProp: object Prop has a MayExplode without a rigid body"), std::string::npos) << text;
    EXPECT_NE(text.find("template BadProp: object Charge has an explosion of radius 0"), std::string::npos) << text;
    EXPECT_NE(text.find("scene BadLevel: object Barrel is on layer -1, which has no name"), std::string::npos) << text;
}

// A trench of two points along x on walkable ground, closed all round or not.
void BuildTrench(bool closed) {
    // The ground is placed at x = 1, midway between the two points at x = 0 and x = 2.
    qel::LevelGeometry::Ground({1, 0, 0}, 12, 12);
    auto* go = engine::GameObject::Create("Trench");
    auto* trench = go->AddComponent<qel::Trench>();
    go->AddComponent<qel::TrenchNavMove>();
    auto* points = engine::GameObject::Create("Points", go->transform());
    trench->pointsParent = points->transform();
    for (float x : {0.0f, 2.0f}) {
        // The names matter, since the test finds its messages by the point name P0.
        auto* p = engine::GameObject::Create(x == 0 ? "P0" : "P1", points->transform());
        p->transform()->setPosition({x, 0, 0});
        p->AddComponent<qel::TrenchPoint>();
    }
    // The walls give each point something to meet in all four directions. Without them the check
    // finds nothing within its reach of 30.
    if (closed) qel::LevelGeometry::TrenchWalls("Trench", 0, 2, 0, 1);
}

TEST_F(BattleAssetCheckTest, ReportsEveryWorldDirectionInWhichATrenchPointMeetsNothing) {
    struct Forget {
        ~Forget() {
            engine::SceneManager::Unregister("OpenTrench");
            engine::SceneManager::Unregister("ClosedTrench");
        }
    } forget;
    engine::SceneManager::Register("OpenTrench", [] { BuildTrench(false); });
    std::ostringstream open;
    // The returned count is not compared here. Only the four messages for P0 are, one per world
    // direction along x and z.
    qel::CheckBattleObjects(open);
    const std::string text = open.str();
    for (const char* way : {"(0, 0, 1)", "(1, 0, 0)", "(0, 0, -1)", "(-1, 0, 0)"})
        EXPECT_NE(text.find(std::string("scene OpenTrench: trench point P0 meets nothing within 30 toward ") + way),
                  std::string::npos)
            << text;
    // The check visits every registered scene, so the open trench has to go before the closed one
    // can be expected to give zero.
    engine::SceneManager::Unregister("OpenTrench");

    engine::SceneManager::Register("ClosedTrench", [] { BuildTrench(true); });
    std::ostringstream closed;
    EXPECT_EQ(qel::CheckBattleObjects(closed), 0) << closed.str();
}

// The runner's check, as `--check-assets` calls it: it builds every battle level scene.
TEST_F(BattleAssetCheckTest, TheRunnersCheckBuildsEveryLevelSceneAndBattleTemplateCleanly) {
    std::set<std::string> built;
    // Records the name of each scene as it loads, which proves that the check really built the
    // level scenes and did not merely return zero.
    engine::SceneManager::sceneLoaded().Add(this, [&](engine::Scene scene) { built.insert(scene.name()); });
    std::ostringstream out;
    EXPECT_EQ(qel::app::CheckAssets(out), 0) << out.str();
    for (const auto& layout : qel::BattleLevelScenes::Layouts()) EXPECT_TRUE(built.count(layout.scene)) << layout.scene;
    const auto ids = engine::Templates::RegisteredIds();
    auto registered = [&](const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    // A template that was never registered could not be built and so could not be reported, hence
    // the separate look at the registered ids.
    for (int id : qel::BattleTemplates::PersonageIds())
        EXPECT_TRUE(registered(qel::BattleTemplates::PersonageTemplateId(id))) << id;
    EXPECT_TRUE(registered(qel::BattleTemplates::kShelterTemplate));
    EXPECT_TRUE(registered(qel::BattleTemplates::kGrenadeTemplate));
    // The handler refers to the local set, so it is removed before the set goes out of scope.
    engine::SceneManager::sceneLoaded().Clear();
}

TEST_F(BattleAssetCheckTest, ReportsDataThatNamesATemplateNobodyRegisters) {
    struct Forget {
        // The resource root is process-wide like the registrations, so the guard restores it too.
        ~Forget() {
            engine::Templates::Unregister("9800000000001");
            engine::Resources::ResetRoot();
        }
    } forget;
    const auto root = dataDir() / "assets";
    std::filesystem::create_directories(root / "Data" / "Entities");
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(root / "Data" / "Entities" / name) << text;
    };
    // Builds the JSON of one component that points at a template id, and the callers splice it
    // into the Components array of an entity.
    auto prefab = [](const std::string& id) { return R"({"type":"PrefabData","PrefabComponent":")" + id + R"("})"; };
    // Entity 9801 is the good case: its template is registered below, so it must not be reported.
    // The other four each lack one thing: a personage template, a building template, a shell
    // template, and a building that no entity here defines.
    write("a.json", R"({"Entity":{"Id":9801,"Type":"Personage","Components":[)" + prefab("9800000000001") + "]}}");
    write("b.json", R"({"Entity":{"Id":9802,"Type":"Personage","Components":[)" + prefab("9800000000002") + "]}}");
    write("c.json", R"({"Entity":{"Id":9803,"Type":"Building","Components":[)" + prefab("9800000000003") + "]}}");
    write("d.json", R"({"Entity":{"Id":9804,"Type":"Ability","Components":[{"type":"AbilityComponentData",)"
                    R"("Type":"ThrowShell","ShellPrefab":"9800000000004"}]}})");
    write("e.json", R"({"Entity":{"Id":9805,"Type":"Ability","Components":[{"type":"AbilityComponentData",)"
                    R"("Type":"Build","BuildingId":9899}]}})");
    // The root is switched after the files are written and before the check runs, so that the
    // check reads these five entities.
    engine::Resources::SetRoot(root.string());
    engine::Templates::Register("9800000000001", [](engine::Transform* parent) {
        return engine::GameObject::Create("Fine", parent);
    });
    std::ostringstream out;
    EXPECT_EQ(qel::CheckBattleTemplateIds(out), 4) << out.str();
    // Comparing the whole text also fixes the order of the messages, here by rising entity id, and
    // rules out any line about 9801.
    EXPECT_EQ(out.str(), "entity 9802: its template '9800000000002' is not registered\n"
                         "entity 9803: its template '9800000000003' is not registered\n"
                         "entity 9804: its shell template '9800000000004' is not registered\n"
                         "entity 9805: its building 9899 has no template\n");
}

}  // namespace
