/*
 * Plays an opponent search in the matchmaking window, makes up an enemy shortly before it ends and
 * then moves the game on through GameManager::OnTap. StartFindMatch launches the FindMatch
 * coroutine, which calls GenerateEnemy once and passes the stored name and avatar to the window.
 */
#include "progression/MatchmakingManager.h"

#include "core/data/EntitiesDataManager.h"
#include "core/flow/GameManager.h"
#include "core/levels/LevelsManager.h"
#include "engine/Find.h"
#include "engine/Random.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "progression/BotNicknameGenerator.h"
#include "progression/windows/MatchmakingWindow.h"
#include "ui/windows/WindowManager.h"

#include <fmt/format.h>

namespace qel {
namespace {
struct SearchState {
    engine::Ref<MatchmakingManager> instance;
};
SearchState& S() { return engine::Global<SearchState>(); }

constexpr float kMinSearchSeconds = 2;
constexpr float kMaxSearchSeconds = 10;
}  // namespace

// Searches for the object on first use and again whenever the held reference is empty; null if
// there is none.
MatchmakingManager* MatchmakingManager::Instance() {
    auto& s = S();
    if (!s.instance) s.instance = engine::Find::ObjectOfType<MatchmakingManager>();
    return s.instance.get();
}

// Fetches the data early; Data() would otherwise do so on first use.
void MatchmakingManager::Start() { Data(); }

const MatchmakingManagerData* MatchmakingManager::Data() {
    if (!dataManager_) dataManager_ = EntitiesDataManager::GetManagerData<MatchmakingManagerData>();
    return dataManager_.get();
}

void MatchmakingManager::StartFindMatch() {
    // Skipping opens no window and generates no enemy.
    if (skipSearch) {
        GameManager::OnTap();
        return;
    }
    StartCoroutine(FindMatch(this));
}

void MatchmakingManager::StartMatch() { GameManager::OnTap(); }

// Stops the search before its OnTap, but does not close the window.
void MatchmakingManager::StopFindMatch() { StopAllCoroutines(); }

void MatchmakingManager::GenerateEnemy() {
    const auto* data = Data();
    const std::string defaultAvatar = data ? data->DefaultAvatar : std::string();
    if (LevelsManager::CurrentLevel() < kNamedBotsFromLevel) {
        enemyNickName_ = "BOT";
        enemyAvatar_ = defaultAvatar;
        return;
    }
    // An empty avatar list has nothing to draw from: the default one stands in.
    if (data && !data->EnemyRandomAvatars.empty()) {
        const int count = static_cast<int>(data->EnemyRandomAvatars.size());
        enemyAvatar_ = data->EnemyRandomAvatars[static_cast<std::size_t>(engine::Random::Range(0, count))];
    } else {
        enemyAvatar_ = defaultAvatar;
    }
    // Zero is one of six results, so five names in six come from the generator and one is a fixed
    // word with a number.
    if (engine::Random::Range(0, 6) != 0)
        enemyNickName_ = BotNicknameGenerator::GenerateUnique(std::nullopt, BotNameStyle::Random, true, 500);
    else
        enemyNickName_ = fmt::format("Kestrow{0}", engine::Random::Range(1000, 9999));  // 1000 to 9998
}

engine::Routine MatchmakingManager::FindMatch(MatchmakingManager* self) {
    WindowManager::OpenWindow(WindowType::MatchmakingWindow);
    // Drawn at every level, so the draws that follow do not depend on the level.
    float search = engine::Random::Range(kMinSearchSeconds, kMaxSearchSeconds);
    if (LevelsManager::CurrentLevel() <= kShortSearchUpToLevel) search = kShortSearchSeconds;
    float elapsed = 0;
    bool generated = false;
    while (elapsed < search) {
        elapsed += engine::Time::deltaTime();
        // Compares the time left with kRevealSeconds. On the last pass the time left is zero or
        // less, so even one long frame that ends the search still generates the enemy, given a
        // kRevealSeconds that is not negative.
        if (!generated && kRevealSeconds >= search - elapsed) {
            self->GenerateEnemy();
            // The window can be missing by now; the enemy is kept in the fields regardless.
            if (auto* window = WindowManager::GetWindow<MatchmakingWindow>(WindowType::MatchmakingWindow))
                window->SetWindowData(self->enemyNickName_, self->enemyAvatar_);
            generated = true;
        }
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(kAfterSearchSeconds);
    WindowManager::CloseWindow(WindowType::MatchmakingWindow);
    GameManager::OnTap();
}

}  // namespace qel
