#include "battle/explosions/Explosion.h"
#include "battle/explosions/MayExplode.h"
#include "battle/scenes/BattleAssetCheck.h"
#include "battle/scenes/LevelGeometry.h"
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchNavMove.h"
#include "battle/trenches/TrenchPoint.h"
#include "battle/scenes/TrenchTestLevel.h"
#include "engine/World.h"
#include "engine/physics/Layers.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class BattleAssetCheckTest : public qel::test::Fresh {};

TEST_F(BattleAssetCheckTest, TheTrenchLevelIsClean) {
    qel::TrenchTestLevel::Register();
    std::ostringstream out;
    EXPECT_EQ(qel::CheckBattleObjects(out), 0) << out.str();
}

TEST_F(BattleAssetCheckTest, ReportsBodilessTargetsEmptyExplosionsAndUnknownLayers) {
    // Registrations outlive resets: these bad ones must not reach the other tests.
    struct Forget {
        ~Forget() {
            engine::Templates::Unregister("BadProp");
            engine::SceneManager::Unregister("BadLevel");
        }
    } forget;
    engine::Templates::Register("BadProp", [](engine::Transform* parent) {
        auto* root = engine::GameObject::Create("Prop", parent);
        root->AddComponent<qel::MayExplode>();
        auto* child = engine::GameObject::Create("Charge", root->transform());
        child->AddComponent<qel::Explosion>()->radius = 0;
        return root;
    });
    engine::SceneManager::Register("BadLevel", [] {
        engine::GameObject::Create("Barrel")->setLayer(engine::LayerMask::NameToLayer("Barrels"));
    });
    std::ostringstream out;
    EXPECT_EQ(qel::CheckBattleObjects(out), 3);
    const std::string text = out.str();
    EXPECT_NE(text.find("template BadProp: object Prop has a MayExplode without a rigid body"), std::string::npos) << text;
    EXPECT_NE(text.find("template BadProp: object Charge has an explosion of radius 0"), std::string::npos) << text;
    EXPECT_NE(text.find("scene BadLevel: object Barrel is on layer -1, which has no name"), std::string::npos) << text;
}

// A trench of two points along x on walkable ground, closed all round or not.
void BuildTrench(bool closed) {
    qel::LevelGeometry::Ground({1, 0, 0}, 12, 12);
    auto* go = engine::GameObject::Create("Trench");
    auto* trench = go->AddComponent<qel::Trench>();
    go->AddComponent<qel::TrenchNavMove>();
    auto* points = engine::GameObject::Create("Points", go->transform());
    trench->pointsParent = points->transform();
    for (float x : {0.0f, 2.0f}) {
        auto* p = engine::GameObject::Create(x == 0 ? "P0" : "P1", points->transform());
        p->transform()->setPosition({x, 0, 0});
        p->AddComponent<qel::TrenchPoint>();
    }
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
    qel::CheckBattleObjects(open);
    const std::string text = open.str();
    for (const char* way : {"(0, 0, 1)", "(1, 0, 0)", "(0, 0, -1)", "(-1, 0, 0)"})
        EXPECT_NE(text.find(std::string("scene OpenTrench: trench point P0 meets nothing within 30 toward ") + way),
                  std::string::npos)
            << text;
    engine::SceneManager::Unregister("OpenTrench");

    engine::SceneManager::Register("ClosedTrench", [] { BuildTrench(true); });
    std::ostringstream closed;
    EXPECT_EQ(qel::CheckBattleObjects(closed), 0) << closed.str();
}

}  // namespace
