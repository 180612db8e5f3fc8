#pragma once
// Moves the quest chain on after each completion. It lives on the level's world object and
// starts once the world has initialised; an enabled driver keeps itself in a registry, so
// the developer overlay asks there instead of searching the scenes every frame.
#include "core/data/ComponentRecords.h"
#include "engine/Object.h"

#include <string>

namespace qel {

class QuestTest : public engine::Component {
public:
    // Puts a driver on every level's world object as the world starts up.
    static void Install();
    // Whether an enabled driver, not about to be destroyed, moves the chain on.
    static bool IsDriving();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCompleteQuest(const QuestData* quest, int index);
    // The overlay's text: "<id>:<count>/<target>", empty without a current quest.
    static std::string DebugText();

private:
    void OnWorldInitialization();
    void Unregister();
    bool hooked_ = false;
    int delayId_ = 0;
};

}  // namespace qel
