/*
 * Drives one battle through event handlers. The constructor subscribes to the AI and level events,
 * Step sends the single tap, and the handlers count turns and record them until the level
 * finishes. Trace feeds each line to the running hash and then to the callback, so both see the
 * same bytes. The object must exist before the scene's AI initializes, because that event is what
 * hooks up the turn counter.
 */
#include "app/Autoplay.h"

#include "battle/ai/AIPlayer.h"
#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/personages/InGamePersonagesManager.h"
#include "battle/turns/TurnManager.h"
#include "combat/health/Health.h"
#include "core/flow/GameManager.h"
#include "core/world/WorldManager.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace qel::app {
namespace {
// Two decimals; a rounded negative zero reads as zero.
std::string Num(double v) {
    std::string s = fmt::format("{:.2f}", v);
    // Formatting -0.004 gives "-0.00" and 0.004 gives "0.00"; without this, the sign of a
    // negligible value would change the hash.
    return s == "-0.00" ? "0.00" : s;
}
// The result already carries its quotes and escapes, so format strings put none around it.
std::string Str(const std::string& s) { return nlohmann::json(s).dump(); }
}  // namespace

Autoplay::Autoplay(int level, unsigned seed, std::function<void(std::string_view)> onTraceLine)
    : level_(level), seed_(seed), onTraceLine_(std::move(onTraceLine)), hash_(Fnv1a({})) {
    AIPlayer::OnInitialized().Add(this, [this](AIPlayer* ai) { OnAIInitialized(ai); });
    InGameManager::OnStartLevel().Add(this, [this] { OnStartLevel(); });
    InGameManager::OnFinishLevel().Add(this, [this] { OnFinishLevel(); });
}

Autoplay::~Autoplay() {
    AIPlayer::OnInitialized().Remove(this);
    InGameManager::OnStartLevel().Remove(this);
    InGameManager::OnFinishLevel().Remove(this);
    // The turn subscription sits on the turn manager itself, not on a static event, so it needs a
    // null check and its own removal.
    if (auto* turns = InGameManager::TurnManager()) turns->OnTurnStart.Remove(this);
}

void Autoplay::Step() {
    if (tapped_ || !WorldManager::IsInitialization()) return;
    if (engine::SceneManager::LoadedScenes().size() < 2) return;
    tapped_ = true;
    GameManager::OnTap();
}

void Autoplay::OnAIInitialized(AIPlayer* ai) {
    // Our own AI raises this too; only the scene's starts the second one.
    if (!ai || ai->teamId == 0) return;
    auto* go = engine::GameObject::Create("AIPlayerTeam0", ai->transform());
    auto* own = go->AddComponent<AIPlayer>();
    // Set before Initialization, which raises the event again: team 0 makes that nested call
    // return at the check above instead of creating another AI.
    own->teamId = 0;
    own->useMaxTimer = ai->useMaxTimer;
    own->maxTurnTimer = ai->maxTurnTimer;
    own->Initialization();
    if (auto* turns = InGameManager::TurnManager()) {
        // Removing first keeps one subscription when several scene AIs initialize; otherwise a
        // turn would count more than once.
        turns->OnTurnStart.Remove(this);
        turns->OnTurnStart.Add(this, [this](InGamePersonage* p) { OnTurnStart(p); });
    }
}

void Autoplay::OnStartLevel() {
    started_ = true;
    startTime_ = engine::Time::time();
}

void Autoplay::OnTurnStart(InGamePersonage* actor) {
    if (finished_) return;
    ++turns_;
    Trace(actor);
}

// A finish without a start is ignored, and a missing result counts as a loss. finished_ is set
// last; after that, late turn starts and repeated finishes do nothing.
void Autoplay::OnFinishLevel() {
    if (finished_ || !started_) return;
    endTime_ = engine::Time::time();
    auto* turns = InGameManager::TurnManager();
    Trace(turns ? turns->CurrPlayer() : nullptr);
    auto result = GameManager::GetLevelResult();
    winner_ = result && result->IsComplete ? 0 : 1;
    finished_ = true;
    if (turns) turns->OnTurnStart.Remove(this);
}

// Frozen once finished: a start at 12.5 and an end at 40 give 27.5 however late the summary is
// built.
double Autoplay::SimulatedSeconds() const {
    if (!started_) return 0;
    return (finished_ ? endTime_ : engine::Time::time()) - startTime_;
}

void Autoplay::Trace(const InGamePersonage* actor) {
    std::string line = fmt::format("{{\"turn\":{},\"time\":{},\"actor\":{},\"personages\":[", turns_,
                                   Num(SimulatedSeconds()), Str(actor ? actor->UniqueId : std::string()));
    bool first = true;
    if (auto all = InGamePersonagesManager::GetPersonages(-1))
        for (auto* p : *all) {
            const auto pos = p->transform()->position();
            const double health = p->Health() ? p->Health()->CurrentHealth() : 0.0;
            line += fmt::format("{}{{\"id\":{},\"team\":{},\"position\":[{},{},{}],\"health\":{}}}", first ? "" : ",",
                                Str(p->UniqueId), p->TeamId, Num(pos.x), Num(pos.y), Num(pos.z), Num(health));
            first = false;
        }
    line += "]}\n";
    // Each line continues from the previous hash, newline included, so the value equals one pass
    // over the whole trace. Changing a field, its rounding or the order of personages changes it.
    hash_ = Fnv1a(line, hash_);
    if (onTraceLine_) onTraceLine_(line);
}

std::string Autoplay::TraceHash() const { return Hex(hash_); }

std::string Autoplay::SummaryLine(const char* error) const {
    std::string winner = error ? "null" : std::to_string(winner_);
    std::string line = fmt::format("{{\"level\":{},\"seed\":{},\"winner\":{},\"turns\":{},\"simulatedSeconds\":{},"
                                   "\"traceHash\":\"{}\"",
                                   level_, seed_, winner, turns_, Num(SimulatedSeconds()), TraceHash());
    if (error) line += fmt::format(",\"error\":{}", Str(error));
    return line + "}";
}

std::string Autoplay::NoBattleLine() const {
    return fmt::format("{{\"level\":{},\"seed\":{},\"winner\":null,\"error\":\"no battle\"}}", level_, seed_);
}

std::uint64_t Autoplay::Fnv1a(std::string_view bytes, std::uint64_t hash) {
    for (unsigned char c : bytes) {
        // XOR comes before the multiplication, as FNV-1a requires, and the product wraps modulo
        // 2^64. The unsigned char keeps bytes above 127 from sign-extending into the upper bits.
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Padded to 16 digits: 0x1f becomes 000000000000001f.
std::string Autoplay::Hex(std::uint64_t hash) { return fmt::format("{:016x}", hash); }

}  // namespace qel::app
