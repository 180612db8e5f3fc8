/*
 * Supplies what battle tests share: templates that build two personages and a shell from
 * components, a configuration for each side, and a fixture that creates the level scene's services
 * and steps the engine. Services only creates the objects and attaches the recording handlers, and
 * the battle begins with InGameManager::Initialization, which Start calls right after it. From
 * then on tests advance frames with RunUntil and read the recorded turn starts and level finishes.
 */
#pragma once
// Battles for tests: two fixture personages (a strong and a weak one) with two shell
// abilities, a timer grenade, and a level scene's services with a fixed configuration.
#include "TestPaths.h"
#include "battle/abilities/Abilities.h"
#include "battle/actions/PersonageActionModes.h"
#include "battle/actions/PersonageThrowManager.h"
#include "battle/ai/AIPlayer.h"
#include "battle/camera/CameraController.h"
#include "battle/flow/InGameManager.h"
#include "battle/movement/TrenchMoveComponent.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/personages/InGamePersonagesManager.h"
#include "battle/shells/DefaultShell.h"
#include "battle/slingshot/SlingshotController.h"
#include "battle/trenches/OnTrenchObject.h"
#include "battle/turns/TurnManager.h"
#include "combat/health/Health.h"
#include "combat/spells/SpellCaster.h"
#include "combat/stats/Characteristics.h"
#include "core/flow/GameManager.h"
#include "core/levels/LevelsManager.h"
#include "core/pool/PrefabComponent.h"
#include "core/registry/IDComponent.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/Fresh.h"

#include <functional>
#include <string>
#include <vector>

namespace qel::test {

inline constexpr int kGrenadier = 9501;  // power 2, 2.9 move points
inline constexpr int kRaider = 9502;     // power 1
inline constexpr int kGrenade = 9601;    // damage 10, additional 4, cooldown 0
inline constexpr int kHeavyGrenade = 9602;  // damage 20, additional 6, cooldown 2
inline constexpr const char* kShellTemplate = "9500000000003";

// Assembles a personage in code in place of a prefab. The template id ties the object to its
// registration, and the entity number names the fixture data that describes it.
inline engine::GameObject* BuildPersonage(engine::Transform* parent, const char* templateId, int entity) {
    auto* go = engine::GameObject::Create("Personage", parent);
    auto* prefab = go->AddComponent<PrefabComponent>();
    prefab->UniqueId = templateId;
    go->AddComponent<IDComponent>()->ID = entity;
    go->AddComponent<Characteristics>();
    go->AddComponent<Health>();
    go->AddComponent<SpellCaster>();
    go->AddComponent<Abilities>();
    go->AddComponent<PersonageActionModes>();
    auto* thrower = go->AddComponent<PersonageThrowManager>();
    // The hand is a child object, so it moves along with the personage.
    thrower->shellHand = engine::GameObject::Create("Hand", go->transform())->transform();
    go->AddComponent<TrenchMoveComponent>();
    go->AddComponent<OnTrenchObject>();
    go->AddComponent<InGamePersonage>();
    return go;
}

// SetUp calls this for every test, with the same ids each time. Each personage template passes its
// own id to the builder, so the two strings in a line must stay equal.
inline void RegisterBattleTemplates() {
    engine::Templates::Register("9500000000001", [](engine::Transform* p) { return BuildPersonage(p, "9500000000001", kGrenadier); });
    engine::Templates::Register("9500000000002", [](engine::Transform* p) { return BuildPersonage(p, "9500000000002", kRaider); });
    engine::Templates::Register(kShellTemplate, [](engine::Transform* parent) {
        auto* go = engine::GameObject::Create("Grenade", parent);
        go->AddComponent<PrefabComponent>()->UniqueId = kShellTemplate;
        go->AddComponent<engine::Rigidbody>();
        go->AddComponent<engine::SphereCollider>();
        go->AddComponent<DefaultShell>();
        return go;
    });
}

// Team 0 consists of grenadiers and team 1 of raiders. The order of the abilities matters: the
// light grenade comes first and is slot 0, the heavy one is slot 1. Only team 1 receives
// AISettings.
inline PlayerConfig Side(int teamId, int count) {
    PlayerConfig side;
    for (int i = 0; i < count; ++i) {
        PersonageConfig c;
        c.PersonageId = teamId == 0 ? kGrenadier : kRaider;
        c.TeamId = teamId;
        c.AvailableAbilities = {kGrenade, kHeavyGrenade};
        side.Personages.push_back(c);
    }
    if (teamId == 1) side.AISettings = AISettings{};
    return side;
}

class BattleTest : public Fresh {
protected:
    // The base class goes first, so that the settings below are made on a reset engine. The fixed
    // random seed makes random draws repeat from run to run, and the level is set to 1 until a
    // test picks another.
    void SetUp() override {
        Fresh::SetUp();
        engine::Resources::SetRoot(std::string(QEL_TEST_FIXTURES) + "/battle");
        engine::Random::InitState(7);
        RegisterBattleTemplates();
        InGameManager::Subscribe();
        LevelsManager::setCurrentLevel(1);
    }
    void TearDown() override {
        Fresh::TearDown();
        // The root set in SetUp outlives the test unless it is reset here.
        engine::Resources::ResetRoot();
    }

    // The level scene's services with a fixed configuration of the given team sizes.
    InGameManager* Services(int team0, int team1) {
        // The manager is returned so that a test can change testLevelConfig before it calls
        // InGameManager::Initialization itself. Later changes would come after the battle was set
        // up.
        auto* flow = engine::GameObject::Create("InGameManager")->AddComponent<InGameManager>();
        flow->testLevelConfig.SetPlayer(0, Side(0, team0));
        flow->testLevelConfig.SetPlayer(1, Side(1, team1));
        turns = engine::GameObject::Create("TurnManager")->AddComponent<TurnManager>();
        engine::GameObject::Create("CameraController")->AddComponent<CameraController>();
        engine::GameObject::Create("SlingshotController")->AddComponent<SlingshotController>();
        engine::GameObject::Create("AIPlayer")->AddComponent<AIPlayer>();
        // Records every raising of the event, including those a test invokes by hand, so the size
        // of started is not always the number of turns really played.
        turns->OnTurnStart.Add(this, [this](InGamePersonage* p) { started.push_back(p); });
        GameManager::OnFinishLevel().Add(this, [this](int) { ++finishes; });
        return flow;
    }
    void Start(int team0, int team1) {
        Services(team0, team1);
        InGameManager::Initialization();
    }
    // A team without an entry gives an empty list, so check the size before calling front() if the
    // team may be missing.
    std::vector<InGamePersonage*> Team(int teamId) { return InGamePersonagesManager::GetPersonages(teamId).value_or(std::vector<InGamePersonage*>{}); }

    // Time here is engine time, advanced by the frames themselves. The condition is tested before
    // each frame and once more after the last, so a change made by the final frame still counts. A
    // condition that is never true simply lets the given time pass.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) {
            if (done()) return true;
            engine::Engine::Frame();
        }
        return done();
    }
    // Until a turn beyond the n-th has started.
    bool RunUntilTurns(std::size_t n, double seconds = 5) {
        // Succeeds as soon as n starts are recorded, so to wait for a new turn pass the current
        // size plus one: with 3 recorded, pass 4. Passing 3 would return at once.
        return RunUntil([&] { return started.size() >= n; }, seconds);
    }
    // Goes through the ordinary health change, with no source and no damage type, so death follows
    // the same path as in a battle.
    static void Kill(InGamePersonage* p) { p->Health()->ChangeHealth(-1e6f, nullptr, DamageType::None, false); }
    // The personage of the latest recorded start. It stays the same after that turn ends, until
    // another start is recorded, and is null before the first.
    InGamePersonage* Actor() const { return started.empty() ? nullptr : started.back(); }

    // Null until Services has run, so handlers can be added only after that.
    TurnManager* turns = nullptr;
    std::vector<InGamePersonage*> started;
    int finishes = 0;
};

}  // namespace qel::test
