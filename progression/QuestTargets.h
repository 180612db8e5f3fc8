#pragma once
// The targets quests count: scene objects marked with a QuestTarget, listed by kind, and
// built-in functions for kinds without a scene object (the wallet, the upgrades, merges),
// which also turn the game's events into quest events.
#include "core/data/ComponentRecords.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qel {

class QuestTarget;

class QuestTargets {
public:
    using TargetList = std::vector<QuestTarget*>;
    struct Functions {
        std::function<int(const QuestData&)> value;
        std::function<bool(const QuestData&)> canProgress;
        std::function<std::optional<TargetList>(const QuestData&)> targets;  // may be absent
    };

    QuestTargets();
    QuestTargets(const QuestTargets&) = delete;
    QuestTargets& operator=(const QuestTargets&) = delete;

    void AddQuestTarget(QuestTarget* target);
    void RemoveQuestTarget(QuestTarget* target);
    bool ContainsFunction(const QuestEvents& e) const;
    std::optional<TargetList> GetQuestTargets(const QuestData& q) const;
    bool CanComplete(const QuestData& q) const;
    int GetValue(const QuestData& q) const;

    void AddStockFunctions();
    void AddPlayerUpgradeFunctions();
    // Not installed by default.
    void AddMergeFunctions();

    const std::map<std::string, TargetList>& Targets() const { return questTargets_; }

private:
    std::optional<TargetList> FirstBuilding(const QuestData& q, const char* secondName) const;

    std::map<std::string, TargetList> questTargets_;
    std::map<std::string, Functions> questTargetFunctions_;
};

}  // namespace qel
