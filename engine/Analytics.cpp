/*
 * Keeps analytics as a local log: each event becomes a JSON object, gets a time stamp and is
 * appended as one line. Append is the single way in, so the stamp and the failure handling are the
 * same for every kind of event. ReadAll goes the other way and parses the file line by line.
 */
#include "engine/Analytics.h"

#include "engine/Storage.h"
#include "engine/Time.h"

#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {
// Appends one line; analytics must never take the game down, so failures are dropped.
void Append(nlohmann::json line) {
    try {
        line["time"] = Clock::UnixSecondsUtc();
        // Opened and closed for each event, so a line is already written out when the call
        // returns.
        std::ofstream out(Storage::DataDir() / Analytics::kFileName, std::ios::app | std::ios::binary);
        if (!out) return;
        // An indent of -1 keeps the object on one line, and line breaks inside strings are
        // escaped. Invalid UTF-8 is replaced, where the default would throw and lose the event.
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    } catch (...) {
    }
}
}  // namespace

void Analytics::DesignEvent(std::string_view id, float value) {
    Append({{"kind", "design"}, {"id", std::string(id)}, {"value", value}});
}

void Analytics::ResourceEvent(int flow, std::string_view currency, float amount, std::string_view itemType,
                              std::string_view itemId) {
    Append({{"kind", "resource"},
            {"flow", flow},
            {"currency", std::string(currency)},
            {"amount", amount},
            {"itemType", std::string(itemType)},
            {"itemId", std::string(itemId)}});
}

void Analytics::GameStarted(int level) { Append({{"kind", "game_started"}, {"level", level}}); }

void Analytics::GameFinished(bool completed, float score) {
    Append({{"kind", "game_finished"}, {"completed", completed}, {"score", score}});
}

std::vector<nlohmann::json> Analytics::ReadAll() {
    std::vector<nlohmann::json> out;
    auto text = Storage::ReadFile(kFileName);
    if (!text) return out;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // With exceptions off, a broken line, such as one cut short, gives a discarded value
        // instead of ending the read.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) out.push_back(std::move(j));
    }
    return out;
}

}  // namespace engine
