/*
 * Applies the capture switches in two ways. At each world set-up it reads the settings record and
 * switches off the health bars and world canvases that exist by then. Floating texts appear later,
 * during play, so for them it listens to the prefab spawn event and checks each new object as it
 * arrives. Init must run before the set-up it is meant to catch.
 */
#include "devtools/views/ViewGameSettingsTestManager.h"

#include "combat/views/HealthBarColor.h"
#include "core/data/EntitiesDataManager.h"
#include "core/pool/PrefabComponent.h"
#include "core/pool/PrefabsManager.h"
#include "core/world/WorldManager.h"
#include "engine/Find.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Outline.h"
#include "progression/QuestOutline.h"
#include "ui/widgets/TweenAnimations.h"

namespace qel::devtools::ViewGameSettingsDataManager {
namespace {
// Its address is the key for both hooks, the world set-up and the spawn event; each event keeps
// its own handlers, so sharing it is fine.
int hookTag;
const engine::HandlerKey kHook{&hookTag};

void Deactivate(PrefabComponent* obj) {
    if (obj) obj->gameObject()->SetActive(false);
}
template <class T>
void DeactivateAll() {
    // The true argument includes inactive objects, so one that is currently off is found too.
    for (auto* c : engine::Find::ObjectsOfType<T>(true)) c->gameObject()->SetActive(false);
}
template <class T>
void DisableAll() {
    // Turns off only the component; its object stays active and visible, unlike in DeactivateAll.
    for (auto* c : engine::Find::ObjectsOfType<T>(true)) c->setEnabled(false);
}
}  // namespace

using Switches = TestManager;
using Record = ::qel::ViewGameSettingsDataManager;

void Switches::Init() {
    auto& afterInit = WorldManager::OnAfterAllInitialization();
    afterInit.Remove(kHook);
    // The handler stays hooked, so a later world set-up applies the switches again to its new
    // objects.
    afterInit.Add(kHook, [] { OnAfterAllInitialization(); });
}

void Switches::OnAfterAllInitialization() {
    auto data = EntitiesDataManager::GetManagerData<Record>();
    if (!data) {
        engine::Log::Error("[ViewGameSettingsDataManager] => no ViewGameSettingsDataManager");
        return;
    }
    HideAllViews(data->HideAllViews);
    HideAllHpBars(data->HideAllHpBars);
    // Follows the views' switch: the record has no flag of its own for it.
    HideAllWorldCanvases(data->HideAllViews);
}

void Switches::HideAllViews(bool hide) {
    if (!hide) return;
    auto& spawned = PrefabsManager::OnInstantiatePrefab();
    // This runs again at every set-up; without the removal each one would add another handler.
    // False returns earlier and does not unhook a handler already added.
    spawned.Remove(kHook);
    spawned.Add(kHook, [](PrefabComponent* obj) { OnInstantiatePrefab(obj); });
}

void Switches::HideAllHpBars(bool hide) {
    // Reaches only the bars present now, since no spawn hook covers bars created later.
    if (hide) DeactivateAll<HealthBarColor>();
}

void Switches::HideAllWorldCanvases(bool hide) {
    if (hide) DeactivateAll<ShowWorldElements>();
}

void Switches::HideAllOutlines(bool hide) {
    if (!hide) return;
    DisableAll<engine::Outline>();
    DisableAll<QuestOutline>();
}

void Switches::OnInstantiatePrefab(PrefabComponent* obj) {
    if (!obj) return;
    HideAttackText(obj);
    HideResourceText(obj);
    // The record is read anew for each spawn, and a missing one just skips the drop check.
    auto data = EntitiesDataManager::GetManagerData<Record>();
    if (data && data->HideEquipmentDrop) HideDropComponent(obj);
}

void Switches::HideAttackText(PrefabComponent* obj) {
    if (obj && obj->UniqueId == kAttackTextTemplate) Deactivate(obj);
}

void Switches::HideResourceText(PrefabComponent* obj) {
    if (obj && obj->UniqueId == kResourceTextTemplate) Deactivate(obj);
}

void Switches::HideDropComponent(PrefabComponent*) {
    // Only spawned drops may go: switching off every spawn would take the personages, the
    // shells and the flying icons with it and hang the battle. No template here is a drop.
}

}  // namespace qel::devtools::ViewGameSettingsDataManager
