#pragma once
// Quest progress reports. Until the quest chain exists there is no current quest, so a
// report changes nothing (an unknown event name is no failure either way).
#include "core/data/ComponentRecords.h"
#include "engine/Object.h"

#include <boost/describe.hpp>

#include <map>
#include <string>
#include <vector>

namespace qel {


struct QuestSaveData {
    int QuestId = 0;
    int Count = 0;
    bool IsCompleted = false;
    bool IsGetReward = false;
};
BOOST_DESCRIBE_STRUCT(QuestSaveData, (), (QuestId, Count, IsCompleted, IsGetReward))

// The quest chain's progress in one world.
struct QuestsSave {
    int WorldId = 0;
    int CurrentQuestIndex = 0;
    std::vector<QuestSaveData> Quests;
};
BOOST_DESCRIBE_STRUCT(QuestsSave, (), (WorldId, CurrentQuestIndex, Quests))

class QuestManager {
public:
    static constexpr const char* SaveKey = "QuestManagerSave";

    // Loads the quest progress and writes it back on every save. The save file counts as
    // whole only with this key, so it must be written from the first launch on.
    static void Initialization();
    static void Event(QuestEvents& e, engine::GameObject* target, int count);
    static const std::map<int, QuestsSave>& Saves();
};

}  // namespace qel
