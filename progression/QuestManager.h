#pragma once
// The quest chain: one ordered list of quests per world, one of them current. Game events
// are matched against the current quest and count towards it; the chain driver of the
// level scene moves on after each completion. Other features only ask IsCompleteQuest.
#include "core/data/ComponentRecords.h"
#include "core/data/ManagerRecords.h"
#include "engine/Event.h"
#include "engine/Object.h"

#include <boost/describe.hpp>

#include <map>
#include <memory>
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

class QuestTarget;
class QuestTargets;
using QuestPtr = std::shared_ptr<const QuestData>;

class QuestManager {
public:
    static constexpr const char* SaveKey = "QuestManagerSave";

    static engine::Event<const QuestData*, int>& OnCompleteQuest();
    static engine::Event<const QuestData*, int>& OnStartNewQuest();
    static engine::Event<const QuestData*, const QuestSaveData*>& OnUpdateQuest();
    static engine::Event<int>& OnTakeQuestReward();
    static engine::Event<>& OnUpdateTargets();

    // Loads the quest progress and writes it back on every save. The save file counts as
    // whole only with this key, so it must be set up before the first save of a run.
    static void Initialization();

    static const QuestsHolder* GetCurrentWorldQuestsHolder();
    static QuestsSave& GetCurrentWorldQuestsSave();
    static int GetCurrentQuestIndex();
    // Null without a chain or past its end.
    static QuestPtr GetCurrentQuestData();
    static QuestSaveData* GetCurrentQuestSave();
    static int GetCurrentQuestId();
    static bool IsNextQuestExists();
    static bool IsCompleteQuest(int questId);
    static const QuestEvents* GetEventsForComplete(const QuestData* q);
    static const QuestEvents* GetEventsForSearch(const QuestData* q);
    static std::optional<std::vector<QuestTarget*>> GetCurrentQuestTargets();
    static QuestTargets& GetQuestTargetsManager();
    static bool CanAutoComplete(const QuestData& q);

    static void Event(const std::string& firstName, const std::string& secondName, const std::string& eventName,
                      int count, const std::string& uniqueName);
    // source: the scene object the event comes from, or none.
    static void Event(QuestEvents& e, engine::GameObject* source, int count);
    static void CheckQuestComplete();
    static void CompleteQuest();
    static void MoveToNextQuest();
    static void OnTakeReward();
    static void AddQuestTarget(QuestTarget* target);
    static void RemoveQuestTarget(QuestTarget* target);

    static void Save();
    static void LoadSave();
    static const std::map<int, QuestsSave>& Saves();
};

}  // namespace qel
