#pragma once
// The opponent search before every battle, on an object of the base scene: the search
// window, a wait of 2 to 10 s (0.1 s up to level 3), the bot shown when 1.5 s of it are
// left, 1.5 s more, then the battle starts. The opponent is always the built-in AI; its
// name and avatar are only shown. With skipSearch the battle starts at once.
#include "core/data/ManagerRecords.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <memory>
#include <string>

namespace qel {

class MatchmakingManager : public engine::Component {
public:
    static constexpr float kRevealSeconds = 1.5f;  // the bot shows this long before the search ends
    static constexpr float kAfterSearchSeconds = 1.5f;
    static constexpr float kShortSearchSeconds = 0.1f;
    static constexpr int kShortSearchUpToLevel = 3;
    static constexpr int kNamedBotsFromLevel = 4;

    bool skipSearch = false;  // set on the scene object

    // The scene's manager, found by type on first request and kept while it lives.
    static MatchmakingManager* Instance();

    void Start() override;

    // Called by the battle window's start button once it has closed itself.
    void StartFindMatch();
    void StartMatch();
    // Stops the running search, if any: no battle starts.
    void StopFindMatch();
    void GenerateEnemy();

    const std::string& enemyNickName() const { return enemyNickName_; }
    const std::string& enemyAvatar() const { return enemyAvatar_; }

private:
    static engine::Routine FindMatch(MatchmakingManager* self);
    const MatchmakingManagerData* Data();

    std::shared_ptr<const MatchmakingManagerData> dataManager_;
    std::string enemyNickName_;
    std::string enemyAvatar_;
};

}  // namespace qel
