#pragma once
// Runs an engine callback so that a throw is logged with what was running and the frame
// goes on: nothing throws out of a frame.
#include "engine/Log.h"

#include <exception>
#include <string>

namespace engine::detail {

template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Exception, std::string(what) + ": " + e.what());
    } catch (...) {
        Log::Write(LogLevel::Exception, std::string(what) + ": unknown exception");
    }
}

}  // namespace engine::detail
