#pragma once
// Marks a scene object as something a quest counts (an enemy, a building, a zone). The
// object's own quest behaviour (its IQuestTarget component) tells how far it is along.
#include "combat/health/IQuestTarget.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace qel {

class QuestTarget : public engine::Component {
public:
    std::string FirstName;
    std::string SecondName;
    std::string UniqueName;
    engine::Ref<engine::GameObject> worldTarget;
    std::vector<engine::Ref<engine::GameObject>> outlineTargets;
    float outlineWidth = 2;

    // The object's own quest behaviour; null until the target registered.
    IQuestTarget* GetQuestTarget() const { return questTarget_; }
    engine::GameObject* WorldTarget() const;
    bool IsRegistered() const { return registered_; }

    // Registers now rather than at the first frame (fields set by a builder come first).
    void Register();
    void OutlineActivate();
    void OutlineDeactivate();
    bool IsOutlined() const { return !addedOutlines_.empty(); }

    // Editor checks over the loaded scene; nothing in play calls them.
    void CheckUniq() const;
    void LogUseInQuestsIds() const;

    void Start() override;
    void OnDestroy() override;

private:
    IQuestTarget* questTarget_ = nullptr;
    bool registered_ = false;
    std::vector<engine::Ref<engine::Component>> addedOutlines_;
};

// Designer text read as a whole number; anything else counts as 0, with a log.
int QuestNumber(const std::string& text, const char* what);

}  // namespace qel
