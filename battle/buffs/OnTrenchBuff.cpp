/*
 * A coroutine polls for a personage on the buff's point and for the right stage of the turn, then
 * plays the effects and calls the handler given to StartWork. The buff does not end itself: until
 * it is disabled the loop goes on, so the handler is expected to remove it, or it may be called
 * again.
 */
#include "battle/buffs/OnTrenchBuff.h"

#include "battle/actions/PersonageActionModes.h"
#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/trenches/OnTrenchObject.h"
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchPoint.h"
#include "battle/turns/TurnManager.h"
#include "core/pool/PrefabsManager.h"
#include "core/sound/SoundManager.h"
#include "engine/World.h"
#include "engine/render/Renderers.h"

namespace qel {

void OnTrenchBuff::Awake() {
    if (!onTrenchObject) onTrenchObject = GetComponent<::qel::OnTrenchObject>();
}

void OnTrenchBuff::StartWork(Handler onActivate) {
    onActivate_ = std::move(onActivate);
    isWorkNow_ = true;
    if (auto* label = nameText.get()) label->gameObject()->SetActive(true);
    if (!spawnSound.empty()) SoundManager::PlaySound(spawnSound);
    // A second start would otherwise leave two loops checking the same buff.
    StopAllCoroutines();
    StartCoroutine(Work());
}

engine::Routine OnTrenchBuff::Work() {
    while (isWorkNow_) {
        co_await engine::WaitForSeconds(CHECK_PERIOD);
        CheckPersonage();
    }
}

void OnTrenchBuff::CheckPersonage() {
    auto* self = onTrenchObject.get();
    auto* point = self ? self->CurrentPoint() : nullptr;
    if (!point || !point->ContainsType(OnTrenchObjectType::Personage)) return;
    InGamePersonage* standing = nullptr;
    for (auto& object : point->ObjectsOnTrench())
        if (object && object->Type == OnTrenchObjectType::Personage) {
            // The first personage listed on the point decides; others behind it are not looked at.
            standing = object->GetComponent<InGamePersonage>();
            break;
        }
    if (!standing) return;
    // The label goes as soon as someone is on the point, even if the pickup has to wait; the next
    // StartWork brings it back.
    if (auto* label = nameText.get()) label->gameObject()->SetActive(false);
    // Being listed on the point is not enough: at 2.1 away the pickup waits for a later check.
    if (glm::distance(standing->transform()->position(), transform()->position()) > ACTIVATE_DISTANCE) return;
    // Picked up only at the throwing stage of a turn of the trench's own team, whoever acts.
    auto* turns = InGameManager::TurnManager();
    auto* current = turns ? turns->CurrPlayer() : nullptr;
    auto* trench = point->Trench();
    if (!current || !trench || current->TeamId != trench->TeamId) return;
    auto* modes = current->Modes();
    if (!modes || modes->CurrentMode != PersonageActionModeType::ThrowAbility) return;
    if (!onActivateParticle.IsNone())
        if (auto* burst = PrefabsManager::Instantiate(onActivateParticle)) burst->transform()->setPosition(transform()->position());
    if (!activateSound.empty()) SoundManager::PlaySound(activateSound);
    // Comes last because the handler may remove this buff; nothing of it is used afterwards.
    if (onActivate_) onActivate_(this);
}

void OnTrenchBuff::OnDisable() { isWorkNow_ = false; }

}  // namespace qel
