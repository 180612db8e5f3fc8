#pragma once
// Raising events so that each handler runs by itself: a failing handler is reported
// and the others still run.
#include "engine/Event.h"

#include <exception>
#include <type_traits>

namespace qel {

class DelegateExtensions {
public:
    template <class... Args>
    static void SafeInvoke(const engine::Event<Args...>& ev, std::type_identity_t<Args>... args) {
        engine::InvokeIsolated(ev, [](const std::exception& e) { LogError(e); }, args...);
    }
    // Logs the failure and reports it as the design event "SafeInvokeError".
    static void LogError(const std::exception& e);
};

}  // namespace qel
