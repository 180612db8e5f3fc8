#pragma once
// The shell templates, one builder per template id: each kind of shell a throw ability
// names, and the sub-shells they release. Every shell is a body of mass 1 without drag (the
// slingshot's flight preview relies on it) with continuous collision, a sphere collider, a
// drawn `view` child, its pose in the hand, its sounds and its explosion's values.
#include <string>
#include <vector>

namespace qel {

class ShellTemplates {
public:
    static constexpr const char* kGrenade = "1700000000001";
    static constexpr const char* kClusterBomb = "1700000000002";
    static constexpr const char* kClusterBomblet = "1700000000003";
    static constexpr const char* kSplitShell = "1700000000004";
    static constexpr const char* kMine = "1700000000005";
    static constexpr const char* kTrenchFire = "1700000000006";
    static constexpr const char* kTrenchFireSpark = "1700000000007";

    static const std::vector<std::string>& Ids();
    static void Register();
};

}  // namespace qel
