/*
 * One process-wide record backs all the getters and setters, and nothing here asks the platform.
 * Each value keeps its default until a setter replaces it, and a level is stored unclamped, so
 * callers keep it within 0..1.
 */
#include "core/app/ApplicationInfo.h"

#include "engine/Statics.h"

namespace qel {
namespace {
struct InfoState {
    std::string version = ApplicationInfo::kDefaultVersion;
    std::string installer;
    float battery = 1.0f;
    bool charging = false;
};
InfoState& S() { return engine::Global<InfoState>(); }
}  // namespace

// The reference points into the shared record, so a later SetVersion changes what a holder sees.
const std::string& ApplicationInfo::version() { return S().version; }
void ApplicationInfo::SetVersion(std::string version) { S().version = std::move(version); }
const std::string& ApplicationInfo::installerName() { return S().installer; }
void ApplicationInfo::SetInstallerName(std::string name) { S().installer = std::move(name); }
float ApplicationInfo::batteryLevel() { return S().battery; }
void ApplicationInfo::SetBatteryLevel(float level) { S().battery = level; }
bool ApplicationInfo::batteryCharging() { return S().charging; }
void ApplicationInfo::SetBatteryCharging(bool charging) { S().charging = charging; }

}  // namespace qel
