#pragma once
// The view-hiding switches for clean captures, from ViewGameSettingsDataManager: floating
// attack and resource texts spawn switched off, health bars and world pop-ins go, and
// outlines can be switched off. Once hooked they stay for the whole run.
#include "core/data/ManagerRecords.h"

namespace engine {
class GameObject;
}

namespace qel {
class PrefabComponent;
}

// Named after the record it follows, as ViewGameSettingsDataManager.TestManager; the
// record itself stays free of developer code.
namespace qel::devtools::ViewGameSettingsDataManager {

class TestManager {
public:
    static constexpr const char* kAttackTextTemplate = "2421687890304";
    static constexpr const char* kResourceTextTemplate = "2321687890944";

    // Once at load: the switches run at the world's set-up.
    static void Init();
    static void OnAfterAllInitialization();
    // True: every later spawn is inspected.
    static void HideAllViews(bool hide);
    static void HideAllHpBars(bool hide);
    static void HideAllWorldCanvases(bool hide);
    // Units' and quest targets' highlights, inactive ones included.
    static void HideAllOutlines(bool hide);
    static void OnInstantiatePrefab(PrefabComponent* obj);
    static void HideAttackText(PrefabComponent* obj);
    static void HideResourceText(PrefabComponent* obj);
    // Spawned drops only; this game spawns none yet, so nothing matches.
    static void HideDropComponent(PrefabComponent* obj);
};

}  // namespace qel::devtools::ViewGameSettingsDataManager
