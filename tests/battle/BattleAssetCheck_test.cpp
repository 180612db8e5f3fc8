#include "battle/explosions/Explosion.h"
#include "battle/explosions/MayExplode.h"
#include "battle/scenes/BattleAssetCheck.h"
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

}  // namespace
