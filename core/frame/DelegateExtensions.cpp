/*
 * Writes a handler's exception to the log first, then sends its message as an analytics event.
 */
#include "core/frame/DelegateExtensions.h"

#include "core/analytics/MyAnalytics.h"
#include "engine/Log.h"

namespace qel {

void DelegateExtensions::LogError(const std::exception& e) {
    engine::Log::Exception(e);
    MyAnalytics::CustomEvent("SafeInvokeError", {{"Exception", std::string(e.what())}}, 0,
                             AnalyticsCacheMergeType::None);
}

}  // namespace qel
