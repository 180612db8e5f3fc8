/*
 * Writes codec failures to the log from inside catch blocks: if the logger throws, the line is
 * lost but the caller still returns its fallback value.
 */
#include "core/serialization/EasySerializer.h"

#include "engine/Log.h"

#include <boost/core/demangle.hpp>

namespace qel::detail {

void LogCodecException(const std::exception& e) noexcept {
    try {
        engine::Log::Exception(e);
    } catch (...) {
    }
}

void LogCodecError(const char* who, const char* what, const std::type_info& type) noexcept {
    try {
        engine::Log::Error("[{}] => {} {}", who, what, boost::core::demangle(type.name()));
    } catch (...) {
    }
}

}  // namespace qel::detail
