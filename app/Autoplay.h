#pragma once
// A battle played by the AI on both sides: once the level scene has loaded the battle starts
// as a tap starts it, a second AI takes the player's team, and every turn start (and the end)
// leaves one trace line. The trace's 64-bit FNV-1a hash identifies the battle: one seed gives
// one hash in any process.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qel {
class AIPlayer;
class InGamePersonage;
}  // namespace qel

namespace qel::app {

class Autoplay {
public:
    static constexpr double NoBattleSeconds = 120;

    // `onTraceLine` receives every trace line, newline included.
    Autoplay(int level, unsigned seed, std::function<void(std::string_view)> onTraceLine = nullptr);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Between frames: starts the battle once start-up is done and the level scene stands.
    void Step();

    bool Started() const { return started_; }
    bool Finished() const { return finished_; }
    int Turns() const { return turns_; }
    // 0 when the battle's result is a win for the player's team, 1 otherwise.
    int Winner() const { return winner_; }
    double SimulatedSeconds() const;
    std::string TraceHash() const;
    // The summary of a finished battle, or of one cut off by `error` ("winner" is then null).
    std::string SummaryLine(const char* error = nullptr) const;
    std::string NoBattleLine() const;

    // The running FNV-1a hash of bytes.
    static std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325ull);
    static std::string Hex(std::uint64_t hash);

private:
    void OnAIInitialized(AIPlayer* ai);
    void OnStartLevel();
    void OnTurnStart(InGamePersonage* actor);
    void OnFinishLevel();
    void Trace(const InGamePersonage* actor);

    int level_;
    unsigned seed_;
    std::function<void(std::string_view)> onTraceLine_;
    bool tapped_ = false;
    bool started_ = false;
    bool finished_ = false;
    int turns_ = 0;
    int winner_ = 1;
    double startTime_ = 0;
    double endTime_ = 0;
    std::uint64_t hash_;
};

}  // namespace qel::app
