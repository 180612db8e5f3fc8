/*
 * Passes each log line to stderr when echo is on, and to the registered sinks. LogCapture is such
 * a sink, registered for as long as the object lives.
 */
#include "engine/Log.h"

#include <cstdio>
#include <map>
#include <vector>

namespace engine {
namespace {
struct LogState {
    bool enabled = true;
    bool echo = false;
    int nextId = 1;
    std::map<int, Log::Sink> sinks;
};
// Built on first use, so logging also works from other static initialisers.
LogState& S() {
    static LogState s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = S();
    // The view need not end in a null character, which %s requires, and sinks take a std::string.
    std::string line(text);
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
    if (s.sinks.empty()) return;
    auto sinks = s.sinks;  // a sink may detach itself
    for (auto& [id, sink] : sinks) sink(level, line);
}

void Log::Exception(const std::exception& e) { Write(LogLevel::Exception, e.what()); }
void Log::SetEnabled(bool on) { S().enabled = on; }
bool Log::Enabled() { return S().enabled; }
void Log::SetEcho(bool on) { S().echo = on; }
int Log::AddSink(Sink sink) {
    int id = S().nextId++;
    S().sinks.emplace(id, std::move(sink));
    return id;
}
void Log::RemoveSink(int id) { S().sinks.erase(id); }
void Log::Reset() {
    // Echo and the sinks are taken out before the whole state is replaced; a new LogState field is
    // reset unless it is carried over the same way.
    bool echo = S().echo;
    auto sinks = std::move(S().sinks);
    S() = LogState{};
    S().echo = echo;
    S().sinks = std::move(sinks);  // captures outlive a reset inside a test
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the object must stay where it is; copying is
    // deleted for that reason.
    id_ = Log::AddSink([this](LogLevel l, const std::string& t) { lines_.emplace_back(l, t); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }
bool LogCapture::Contains(std::string_view f) const { return Count(f) > 0; }
// Counts matching lines, not occurrences: a line containing the fragment twice adds one.
int LogCapture::Count(std::string_view f) const {
    int n = 0;
    for (auto& [l, t] : lines_)
        if (t.find(f) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
