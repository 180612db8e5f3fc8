#pragma once
// The engine log. Game code logs through here; start-up switches the output off,
// tests can capture lines with a sink.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Write(LogLevel level, std::string_view text);

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }
    static void Exception(const std::exception& e);

    // The game's own switch (off in a player's run); sinks still receive every line.
    static void SetEnabled(bool on);
    static bool Enabled();
    // Echo to stderr (the runner's --log flag): asked for on the command line, so it
    // outranks the game switching its log off.
    static void SetEcho(bool on);
    // Sinks see every line, even while the output is switched off, so tests can check logs.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void Reset();
};

// Collects log lines for a test; detaches itself when it goes.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::pair<LogLevel, std::string>>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    int id_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

}  // namespace engine
