#pragma once
// Meant to count down to a daily refresh at a fixed UTC hour. For now it keeps and saves
// its record and ticks, but the refresh moment stays 0 and nothing reads it.
#include "engine/Event.h"

#include <boost/describe.hpp>

#include <cstdint>

namespace qel {

struct ServerRefreshTimeSave {
    static constexpr const char* SaveKey = "ServerRefreshTime";
    double NextRefreshTime = 0;  // Unix seconds, UTC
};
BOOST_DESCRIBE_STRUCT(ServerRefreshTimeSave, (), (NextRefreshTime))

class ServerRefreshTimer {
public:
    static constexpr int AdminServerRefreshTime = 20;

    // Start-up, after the wallet.
    static void Init();
    static int GetRefreshTime() { return AdminServerRefreshTime; }
    static std::int64_t RemainingTimeSeconds();
    static void RefreshTimer();
    static double GetNextServerRefreshDateTime(int atHours);
    static engine::Event<>& OnRefreshTime();
    static const ServerRefreshTimeSave& save();

    static void Save();
    static void LoadSave();
    static void CreateDefaultSave();

private:
    static void OnSecondTick() {}
};

}  // namespace qel
