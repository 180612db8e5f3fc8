#pragma once
// What the platform reports about the application and the device: version text,
// installer, battery. Desktop builds answer fixed values; tests may set them.
#include <string>

namespace qel {

class ApplicationInfo {
public:
    static constexpr const char* kDefaultVersion = "0.1.0";

    static const std::string& version();
    static void SetVersion(std::string version);
    // The store that installed the application; empty when unknown (desktop).
    static const std::string& installerName();
    static void SetInstallerName(std::string name);
    // 0..1; desktop reports a full battery.
    static float batteryLevel();
    static void SetBatteryLevel(float level);
    static bool batteryCharging();
    static void SetBatteryCharging(bool charging);
    static bool isAndroid() { return false; }
};

}  // namespace qel
