#pragma once
// An aim pickup lying on a trench point. Once started it looks every 0.5 s of game time for
// a personage standing on its point within 2 of it; when a turn of the buff's trench's team
// is at its throwing stage, it is picked up: the manager's handler gives that personage one
// aim-circle throw and removes the buff.
#include "core/pool/PrefabComponent.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <functional>
#include <string>

namespace engine {
class TextMesh;
}

namespace qel {

class OnTrenchObject;

enum class OnTrenchBuffType : int { Aim = 0 };

class OnTrenchBuff : public engine::Component {
public:
    static constexpr float ACTIVATE_DISTANCE = 2.0f;
    static constexpr float CHECK_PERIOD = 0.5f;

    using Handler = std::function<void(OnTrenchBuff*)>;

    // Set on the template.
    engine::Ref<::qel::OnTrenchObject> onTrenchObject;
    PrefabRef onActivateParticle;
    std::string spawnSound;
    std::string activateSound;
    engine::Ref<engine::TextMesh> nameText;

    bool IsWorkNow() const { return isWorkNow_; }
    ::qel::OnTrenchObject* OnTrenchObject() const { return onTrenchObject.get(); }

    void StartWork(Handler onActivate);

    void Awake() override;
    // Parked in the pool, it stops looking.
    void OnDisable() override;

private:
    engine::Routine Work();
    void CheckPersonage();

    Handler onActivate_;
    bool isWorkNow_ = false;
};

}  // namespace qel
