#pragma once
// Spawns the aim buffs of the trench on its object. At each turn start it may put one on a
// random free point: always at the first check, later only at turn starts of the other
// team, with spawnChance, while fewer than maxBuffCount lie there. Below level 2 a buff
// also lies under the player's first personage at every turn start. Does nothing unless
// isWork is set in the scene.
#include "core/pool/PrefabComponent.h"
#include "engine/Object.h"

#include <vector>

namespace qel {

class InGamePersonage;
class OnTrenchBuff;
class Trench;
class TrenchPoint;
class TurnManager;

class OnTrenchBuffManager : public engine::Component {
public:
    static constexpr int TUTORIAL_LAST_LEVEL = 1;

    // Set in the scene.
    bool isWork = false;
    int maxBuffCount = 1;
    PrefabRef tempAimBuffPrefab;
    engine::Ref<TrenchPoint> tutorialPoint;
    float spawnChance = 0.15f;
    bool spawnOnFirstTurn = true;

    ::qel::Trench* MyTrench() const { return myTrench_.get(); }
    bool TutorialSpawnOnPersonage() const { return tutorialSpawnOnPersonage_; }
    bool CheckedFirstTurn() const { return checkedFirstTurn_; }
    // Buffs it spawned that still lie on their points, in spawn order.
    std::vector<OnTrenchBuff*> CurrentBuffs() const;

    void Initialization();
    void OnTurnStart(InGamePersonage* personage);
    // The pick-up handler each buff is started with.
    void OnBuffActivation(OnTrenchBuff* buff);

    void Awake() override;
    void OnDestroy() override;

private:
    void SpawnCheck();
    void PlaceBuff(TrenchPoint* point);
    void RemoveBuff(OnTrenchBuff* buff);

    engine::Ref<::qel::Trench> myTrench_;
    engine::Ref<::qel::TurnManager> turnManager_;
    std::vector<engine::Ref<OnTrenchBuff>> currentBuffs_;
    bool tutorialSpawnOnPersonage_ = false;
    bool checkedFirstTurn_ = false;
    bool hookedTrench_ = false;
};

}  // namespace qel
