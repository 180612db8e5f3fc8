#pragma once
// Hooks a parameterless static event chosen by name (as scene data names it) without code
// for each event. Events are found in a table of "Type" and "Event" names.
#include "engine/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace qel {

class EventHandlersCreator {
public:
    using AddHandler = std::function<void(engine::HandlerKey, std::function<void()>)>;
    using RemoveHandler = std::function<void(engine::HandlerKey)>;
    using Handlers = std::pair<AddHandler, RemoveHandler>;
    using EventGetter = std::function<engine::Event<>&()>;

    // Makes an event findable by its type and event name.
    static void Register(const std::string& typeName, const std::string& eventName, EventGetter event);
    // Logs "Event {0} not found on {1}" and answers none for a name the type lacks.
    static std::optional<Handlers> CreateHandlers(const std::string& typeName, const std::string& eventName);
};

}  // namespace qel
