#pragma once
// Lets a level scene be started directly during development: without an application
// object it spawns the service objects itself.
#include "engine/Object.h"

#include <string>

namespace qel {

class FixGameRun : public engine::Component {
public:
    static constexpr const char* kManagersTemplate = "Managers";

    // The template holding the application object and the other service objects.
    std::string managers = kManagersTemplate;

    static bool IsFIxGameRun();

    void Awake() override;
};

}  // namespace qel
