/*
 * Connects a scene object to the quest system. Registration finds the object's own quest
 * behaviour, fills in a missing SecondName and hands the target to QuestManager; destruction takes
 * it out again and removes its outlines. The outline methods remember the components they added,
 * so switching off destroys just those. A parser for designer numbers and two log-only editor
 * checks sit alongside.
 */
#include "progression/QuestTarget.h"

#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/registry/IDComponent.h"
#include "engine/Find.h"
#include "engine/Log.h"
#include "progression/QuestManager.h"
#include "progression/QuestOutline.h"

#include <charconv>

namespace qel {

int QuestNumber(const std::string& text, const char* what) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be consumed: "12" gives 12 and "-5" gives -5, while "12a", " 12" and a
    // number too large for int all count as 0.
    if (text.empty() || ec != std::errc() || ptr != end) {
        engine::Log::Error("[QuestManager] => {0} is not a number: \"{1}\", counted as 0", what, text);
        return 0;
    }
    return value;
}

engine::GameObject* QuestTarget::WorldTarget() const {
    if (auto* w = worldTarget.get()) return w;
    return gameObject();
}

void QuestTarget::Register() {
    if (registered_) return;
    if (outlineWidth == 0) outlineWidth = 3;
    questTarget_ = gameObject()->GetComponent<IQuestTarget>();
    // registered_ stays false here, so a later call, such as the one from Start, tries again.
    if (!questTarget_) return;
    // Has to come before the target is handed over, because quests look targets up by SecondName.
    // An id of 0 leaves the name empty.
    if (SecondName.empty())
        if (const int id = SceneObjectIDComponentExtension::GetID(gameObject())) SecondName = std::to_string(id);
    registered_ = true;
    QuestManager::AddQuestTarget(this);
}

void QuestTarget::Start() { Register(); }

void QuestTarget::OnDestroy() {
    if (registered_) QuestManager::RemoveQuestTarget(this);
    registered_ = false;
    OutlineDeactivate();
}

void QuestTarget::OutlineActivate() {
    // Nothing happens while outlines exist, so no object gets a second one from here. Changed
    // targets or widths show after a deactivate and a new activate.
    if (outlineTargets.empty() || !addedOutlines_.empty()) return;
    for (auto& target : outlineTargets) {
        auto* go = target.get();
        if (!go) continue;
        auto* outline = go->AddComponent<QuestOutline>();
        outline->width = outlineWidth;
        addedOutlines_.emplace_back(outline);
    }
}

void QuestTarget::OutlineDeactivate() {
    for (auto& outline : addedOutlines_)
        if (auto* c = outline.get()) engine::Destroy(c);
    addedOutlines_.clear();
}

void QuestTarget::CheckUniq() const {
    bool unique = true;
    if (!UniqueName.empty())
        for (auto* other : engine::Find::ObjectsOfType<QuestTarget>(true))
            if (other != this && other->UniqueName == UniqueName) unique = false;
    if (unique) {
        engine::Log::Info("Unique name");
    } else {
        engine::Log::Error("Not unique name");
    }
}

void QuestTarget::LogUseInQuestsIds() const {
    auto quests = EntitiesDataManager::GetEntitiesByType(EntityType::Quest);
    if (!quests) return;
    for (const auto& entity : *quests) {
        auto data = EntityDataExtension::GetComponent<QuestData>(entity);
        if (data && data->QuestEvents.UniqueName == UniqueName)
            engine::Log::Info("ID:{0}-{1}", entity->Id, entity->ItemNameShort);
    }
}

}  // namespace qel
