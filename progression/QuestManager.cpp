/*
 * Runs the current world's quest chain: it matches events against the current quest, counts
 * progress and announces each step. Event filters by names and adds to the saved count,
 * CheckQuestComplete decides between an update and completion, and CompleteQuest marks the quest
 * without leaving it. MoveToNextQuest is a separate call that advances the index. Quest
 * definitions come from the data managers and progress from the save, both looked up by
 * GameManager::WorldId, so a change of world switches the chain. QuestTargets supplies the values
 * of quests that complete by themselves.
 */
#include "progression/QuestManager.h"

#include "core/app/ApplicationLoader.h"
#include "core/data/EntitiesDataManager.h"
#include "core/delay/DelayCallManager.h"
#include "core/flow/GameManager.h"
#include "core/frame/DelegateExtensions.h"
#include "core/registry/CacheComponents.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "progression/QuestTarget.h"
#include "progression/QuestTargets.h"

namespace qel {
namespace {
// Both maps are keyed by world id. questTargets stays null until Initialization, and
// isQuestValueUpdated carries word of a counted event from Event to CheckQuestComplete.
struct QuestState {
    bool initialized = false;
    std::map<int, QuestsHolder> questsData;
    std::map<int, QuestsSave> save;
    std::unique_ptr<QuestTargets> questTargets;
    bool isQuestValueUpdated = false;
    bool freshPlayer = false;
    engine::Event<const QuestData*, int> onCompleteQuest;
    engine::Event<const QuestData*, int> onStartNewQuest;
    engine::Event<const QuestData*, const QuestSaveData*> onUpdateQuest;
    engine::Event<int> onTakeQuestReward;
    engine::Event<> onUpdateTargets;
};
QuestState& Raw() { return engine::Global<QuestState>(); }
// Every entry point sets the manager up on first use.
QuestState& S() {
    QuestManager::Initialization();
    return Raw();
}
}  // namespace

engine::Event<const QuestData*, int>& QuestManager::OnCompleteQuest() { return S().onCompleteQuest; }
engine::Event<const QuestData*, int>& QuestManager::OnStartNewQuest() { return S().onStartNewQuest; }
engine::Event<const QuestData*, const QuestSaveData*>& QuestManager::OnUpdateQuest() { return S().onUpdateQuest; }
engine::Event<int>& QuestManager::OnTakeQuestReward() { return S().onTakeQuestReward; }
engine::Event<>& QuestManager::OnUpdateTargets() { return S().onUpdateTargets; }

void QuestManager::Initialization() {
    auto& s = Raw();
    if (s.initialized) return;
    // Set first, so that anything below that comes back through S() does not start the set-up
    // again.
    s.initialized = true;
    // Holders are copied by world id; if two share one, the later replaces the earlier.
    if (auto data = EntitiesDataManager::GetManagerData<QuestManagerData>())
        for (const auto& holder : data->QuestsHolders) s.questsData[holder.WorldId] = holder;
    LoadSave();
    // Decided on the loaded save: an event in the first second must not hide the start.
    s.freshPlayer = s.save.empty();
    ApplicationLoader::SaveEvent().Remove(&Save);
    ApplicationLoader::SaveEvent().Add(&Save);
    s.questTargets = std::make_unique<QuestTargets>();
    // The first quest is announced a second later, which leaves listeners time to subscribe, and
    // only to a player who had no quest progress on loading.
    DelayCallManager::DelayCall(
        [] {
            if (!Raw().freshPlayer) return;
            auto quest = GetCurrentQuestData();
            DelegateExtensions::SafeInvoke(Raw().onStartNewQuest, quest.get(), GetCurrentQuestIndex());
        },
        1.0f);
}

const QuestsHolder* QuestManager::GetCurrentWorldQuestsHolder() {
    auto& data = S().questsData;
    auto it = data.find(GameManager::WorldId());
    return it == data.end() ? nullptr : &it->second;
}

// The lookup adds an empty entry for a world not seen before, starting at quest index 0, so even a
// read can make the save non-empty.
QuestsSave& QuestManager::GetCurrentWorldQuestsSave() { return S().save[GameManager::WorldId()]; }

int QuestManager::GetCurrentQuestIndex() { return GetCurrentWorldQuestsSave().CurrentQuestIndex; }

QuestPtr QuestManager::GetCurrentQuestData() {
    const auto* holder = GetCurrentWorldQuestsHolder();
    if (!holder) return nullptr;
    const int index = GetCurrentQuestIndex();
    if (index < 0 || index >= static_cast<int>(holder->Quests.size())) return nullptr;
    return EntitiesDataManager::GetComponent<QuestData>(holder->Quests[static_cast<std::size_t>(index)]);
}

// Finds the current quest's record or appends a blank one. The pointer leads into the vector, so
// it holds only until another record is appended.
QuestSaveData* QuestManager::GetCurrentQuestSave() {
    auto quest = GetCurrentQuestData();
    if (!quest) return nullptr;
    auto& quests = GetCurrentWorldQuestsSave().Quests;
    for (auto& q : quests)
        if (q.QuestId == quest->QuestId) return &q;
    quests.push_back(QuestSaveData{quest->QuestId, 0, false, false});
    return &quests.back();
}

int QuestManager::GetCurrentQuestId() {
    auto quest = GetCurrentQuestData();
    return quest ? quest->QuestId : 0;
}

bool QuestManager::IsNextQuestExists() {
    const auto* holder = GetCurrentWorldQuestsHolder();
    // In a chain of 5 the last index is 4, and 4 + 1 < 5 fails, so there is no next quest.
    return holder && GetCurrentQuestIndex() + 1 < static_cast<int>(holder->Quests.size());
}

bool QuestManager::IsCompleteQuest(int questId) {
    auto& save = S().save;
    // Uses find rather than the index operator, so asking about a quest adds no entry for the
    // world.
    auto it = save.find(GameManager::WorldId());
    if (it == save.end()) return false;
    for (const auto& q : it->second.Quests)
        if (q.QuestId == questId && q.IsCompleted) return true;
    return false;
}

// A quest may be completed by other events than those used to search for its targets; without the
// override both are the same.
const QuestEvents* QuestManager::GetEventsForComplete(const QuestData* q) {
    if (!q) return nullptr;
    return q->OverrideQuestEventsForComplete ? &q->QuestEventsForComplete : &q->QuestEvents;
}

const QuestEvents* QuestManager::GetEventsForSearch(const QuestData* q) { return q ? &q->QuestEvents : nullptr; }

// No value means there is no current quest, which differs from a quest whose target list is empty.
std::optional<std::vector<QuestTarget*>> QuestManager::GetCurrentQuestTargets() {
    auto quest = GetCurrentQuestData();
    if (!quest) return std::nullopt;
    return S().questTargets->GetQuestTargets(*quest);
}

QuestTargets& QuestManager::GetQuestTargetsManager() { return *S().questTargets; }

// Tells whether progress is read from the targets instead of counted from events. With overriding
// events the AutoComplete flag alone is not enough: QuestTargets must also have a function for
// them.
bool QuestManager::CanAutoComplete(const QuestData& q) {
    if (q.OverrideQuestEventsForComplete && q.AutoComplete)
        return S().questTargets->ContainsFunction(q.QuestEventsForComplete);
    return q.AutoComplete;
}

void QuestManager::Event(const std::string& firstName, const std::string& secondName, const std::string& eventName,
                         int count, const std::string& uniqueName) {
    // The fields are filled by position and UniqueName comes before EventName, unlike the order of
    // the parameters.
    QuestEvents e{firstName, secondName, uniqueName, eventName};
    Event(e, nullptr, count);
}

// Checks run from the event name to the target names, and the first mismatch drops the event. When
// source carries a QuestTarget, its names overwrite those in e, and the caller sees the change.
void QuestManager::Event(QuestEvents& e, engine::GameObject* source, int count) {
    auto quest = GetCurrentQuestData();
    if (!quest) return;
    auto* state = GetCurrentQuestSave();
    if (!state || state->IsCompleted) return;
    const QuestEvents& expected = *GetEventsForComplete(quest.get());
    if (e.EventName != expected.EventName) return;
    if (source) {
        if (auto* target = CacheComponents::GetCachedComponent<QuestTarget>(source)) {
            e.FirstName = target->FirstName;
            e.SecondName = target->SecondName;
            e.UniqueName = target->UniqueName;
        }
    }
    if (e.FirstName != expected.FirstName) return;
    // A unique name, when the quest demands one for completion, replaces the check of the second
    // name. Otherwise the second name must match, and an expected "0" accepts any.
    if (!expected.UniqueName.empty() && !quest->UniqueNameOnlyForSearch) {
        if (e.UniqueName != expected.UniqueName) return;
    } else if (expected.SecondName != "0" && e.SecondName != expected.SecondName) {
        return;
    }
    // Quests that read their value from the targets ignore count; the event only triggers the
    // check below.
    if (!CanAutoComplete(*quest)) {
        // CheckQuestComplete takes its starting count after this addition and would see no change,
        // so the flag tells it to announce the update.
        if (count != 0) S().isQuestValueUpdated = true;
        state->Count += count;
    }
    CheckQuestComplete();
}

// For a quest of 5 standing at 3, an event of 2 brings 5, which is no longer below the goal, so it
// completes; an event of 1 brings 4 and only an update is announced.
void QuestManager::CheckQuestComplete() {
    auto& s = S();
    auto quest = GetCurrentQuestData();
    auto* state = GetCurrentQuestSave();
    if (!quest || !state || state->IsCompleted) return;
    const int before = state->Count;
    if (CanAutoComplete(*quest)) state->Count = s.questTargets->GetValue(*quest);
    // Even with the count short, the quest completes once CanComplete answers no, unless
    // IgnoreCanComplete is set.
    if (state->Count < quest->Count && (quest->IgnoreCanComplete || s.questTargets->CanComplete(*quest))) {
        if (s.isQuestValueUpdated || state->Count != before) {
            // Handlers get a copy, which stays valid even if one of them causes a record to be
            // appended and the vector to move.
            const QuestSaveData snapshot = *state;
            DelegateExtensions::SafeInvoke(s.onUpdateQuest, quest.get(), &snapshot);
        }
    } else {
        CompleteQuest();
    }
    s.isQuestValueUpdated = false;
}

void QuestManager::CompleteQuest() {
    auto quest = GetCurrentQuestData();
    auto* state = GetCurrentQuestSave();
    // A quest completes once: at the chain's end the last quest stays current and completed.
    if (!quest || !state || state->IsCompleted) return;
    // Marked before the announcement, so a handler that raises further quest events cannot
    // complete the same quest again.
    state->IsCompleted = true;
    DelegateExtensions::SafeInvoke(S().onCompleteQuest, quest.get(), GetCurrentQuestIndex());
}

// At the end of the chain nothing changes and nothing is announced.
void QuestManager::MoveToNextQuest() {
    if (!IsNextQuestExists()) return;
    engine::Log::Info("MoveToNextQuest");
    GetCurrentWorldQuestsSave().CurrentQuestIndex += 1;
    // Read again after the index has moved, so listeners receive the new quest with its own index.
    auto quest = GetCurrentQuestData();
    DelegateExtensions::SafeInvoke(S().onStartNewQuest, quest.get(), GetCurrentQuestIndex());
}

// Only records that the reward was taken and announces the quest's id; the reward itself is not
// granted here.
void QuestManager::OnTakeReward() {
    auto quest = GetCurrentQuestData();
    auto* state = GetCurrentQuestSave();
    if (!quest || !state) return;
    state->IsGetReward = true;
    DelegateExtensions::SafeInvoke(S().onTakeQuestReward, quest->QuestId);
}

void QuestManager::AddQuestTarget(QuestTarget* target) {
    S().questTargets->AddQuestTarget(target);
    S().onUpdateTargets.Invoke();
}

// Goes through Raw so that a target going away does not set the manager up; before set-up there is
// no list to remove it from.
void QuestManager::RemoveQuestTarget(QuestTarget* target) {
    auto& s = Raw();
    if (!s.questTargets) return;
    s.questTargets->RemoveQuestTarget(target);
    s.onUpdateTargets.Invoke();
}

void QuestManager::Save() { SaveLoadDataManager::Save(SaveKey, Raw().save); }

// Called from within Initialization, hence Raw. It replaces the whole map, so pointers and
// references to earlier progress no longer hold.
void QuestManager::LoadSave() { Raw().save = SaveLoadDataManager::Load<std::map<int, QuestsSave>>(SaveKey); }

const std::map<int, QuestsSave>& QuestManager::Saves() { return S().save; }

}  // namespace qel
