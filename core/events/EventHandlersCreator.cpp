/*
 * Maps a pair of type and event names to a getter that returns the event. CreateHandlers looks the
 * pair up once and wraps the getter in an add and a remove function, which a caller can use
 * without knowing the event's type. The table starts with the built-in events and Register extends
 * it.
 */
#include "core/events/EventHandlersCreator.h"

#include "core/app/ApplicationLoader.h"
#include "core/flow/GameManager.h"
#include "core/levels/LevelLoader.h"
#include "core/pause/PauseManager.h"
#include "core/server/ServerRefreshTimer.h"
#include "core/world/WorldManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"

#include <map>

namespace qel {
namespace {
using Key = std::pair<std::string, std::string>;

// Names are matched exactly: "PauseManager" with "OnPause" is found, while "onPause" is not. The
// lambdas capture nothing and fetch the event only when called.
std::map<Key, EventHandlersCreator::EventGetter> BuiltIn() {
    return {
        {{"ApplicationLoader", "SaveEvent"}, []() -> engine::Event<>& { return (ApplicationLoader::SaveEvent()); }},
        {{"GameManager", "OnEndLoadingGameAction"}, []() -> engine::Event<>& { return (GameManager::OnEndLoadingGameAction()); }},
        {{"LevelLoader", "OnBeforeUnloadScene"}, []() -> engine::Event<>& { return (LevelLoader::OnBeforeUnloadScene()); }},
        {{"PauseManager", "OnPause"}, []() -> engine::Event<>& { return (PauseManager::OnPause()); }},
        {{"PauseManager", "OnUnPause"}, []() -> engine::Event<>& { return (PauseManager::OnUnPause()); }},
        {{"ServerRefreshTimer", "OnRefreshTime"}, []() -> engine::Event<>& { return (ServerRefreshTimer::OnRefreshTime()); }},
        {{"WorldManager", "OnBeforeInitialization"}, []() -> engine::Event<>& { return (WorldManager::OnBeforeInitialization()); }},
        {{"WorldManager", "OnInitialization"}, []() -> engine::Event<>& { return (WorldManager::OnInitialization()); }},
        {{"WorldManager", "OnAfterAllInitialization"},
         []() -> engine::Event<>& { return (WorldManager::OnAfterAllInitialization()); }},
        {{"WorldManager", "OnAfterLoadingWindowInitialization"},
         []() -> engine::Event<>& { return (WorldManager::OnAfterLoadingWindowInitialization()); }},
    };
}

struct CreatorState {
    std::map<Key, EventHandlersCreator::EventGetter> events = BuiltIn();
};
CreatorState& S() { return engine::Global<CreatorState>(); }
}  // namespace

void EventHandlersCreator::Register(const std::string& typeName, const std::string& eventName, EventGetter event) {
    // Replaces an existing entry for the same pair, built-in ones included. Handlers created
    // earlier keep the getter they copied.
    S().events[{typeName, eventName}] = std::move(event);
}

std::optional<EventHandlersCreator::Handlers> EventHandlersCreator::CreateHandlers(const std::string& typeName,
                                                                                   const std::string& eventName) {
    auto it = S().events.find({typeName, eventName});
    // The caller must test the result before use, since an unknown pair gives an empty optional.
    if (it == S().events.end()) {
        engine::Log::Error("Event {0} not found on {1}", eventName, typeName);
        return std::nullopt;
    }
    // The getter is asked at every call, so a reset game's fresh event is the one hooked.
    EventGetter get = it->second;
    // Both functions hold their own copy of the getter, so they do not depend on the table entry.
    // The key given to add is the one to give to remove.
    AddHandler add = [get](engine::HandlerKey key, std::function<void()> handler) { get().Add(key, std::move(handler)); };
    RemoveHandler remove = [get](engine::HandlerKey key) { get().Remove(key); };
    return Handlers{std::move(add), std::move(remove)};
}

}  // namespace qel
