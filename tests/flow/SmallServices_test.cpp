/*
 * Checks two small services: hooking events by class and event name, and keeping the server
 * refresh time through save and load.
 */
#include "core/app/ApplicationLoader.h"
#include "core/events/EventHandlersCreator.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/server/ServerRefreshTimer.h"
#include "core/world/WorldManager.h"
#include "engine/Log.h"
#include "flow/FlowTestSupport.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

TEST_F(Flow, NamedEventsCanBeHookedAndUnhooked) {
    // Gives a pair of functions: the first attaches a handler under an owner, the second detaches
    // by that owner.
    auto handlers = EventHandlersCreator::CreateHandlers("WorldManager", "OnInitialization");
    ASSERT_TRUE(handlers);
    int calls = 0;
    handlers->first(this, [&] { ++calls; });
    WorldManager::OnInitialization().Invoke();
    handlers->second(this);
    // Raised again after unhooking; a handler still attached would make the count 2.
    WorldManager::OnInitialization().Invoke();
    EXPECT_EQ(calls, 1);

    engine::LogCapture log;
    // An unknown event gives an empty result and a log line, so callers must test it before use.
    EXPECT_FALSE(EventHandlersCreator::CreateHandlers("WorldManager", "OnNothing"));
    EXPECT_TRUE(log.Contains("Event OnNothing not found on WorldManager"));
}

TEST_F(Flow, ServerRefreshTimeIsSavedAsZeroAndLoadedUnchanged) {
    ServerRefreshTimer::Init();
    ApplicationLoader::CallSaveEvent();
    EXPECT_EQ(SaveLoadDataManager::Load(ServerRefreshTimeSave::SaveKey), "{\"NextRefreshTime\":0.0}");

    SaveLoadDataManager::Save(ServerRefreshTimeSave::SaveKey, std::string("{\"NextRefreshTime\":5.0}"));
    // Init reads the stored entry again, replacing the time held so far.
    ServerRefreshTimer::Init();
    EXPECT_EQ(ServerRefreshTimer::save().NextRefreshTime, 5.0);
    // The moment 5.0 is long past, and the remaining time goes below zero rather than stopping at
    // it.
    EXPECT_LT(ServerRefreshTimer::RemainingTimeSeconds(), 0);

    // A damaged moment gives a figure in range instead of an overflowing conversion.
    SaveLoadDataManager::Save(ServerRefreshTimeSave::SaveKey, std::string("{\"NextRefreshTime\":1e300}"));
    ServerRefreshTimer::Init();
    EXPECT_GT(ServerRefreshTimer::RemainingTimeSeconds(), 0);
}

}  // namespace
}  // namespace qel::test
