#pragma once
// Owns the off-screen target markers by id: spawns them from the designer's template onto
// the panel, moves them every frame, and keeps the five that matter active (lower kind
// first, then nearer). Set up on first use; nothing in the game registers targets yet.
#include "core/data/ManagerRecords.h"

#include <string>

namespace engine {
class GameObject;
}

namespace qel {

class TargetLocationItem;
class TargetLocationPanel;

class TargetLocationManager {
public:
    static constexpr int LimitItems = 5;

    // An existing id only gets the new target.
    static void CreateItem(const std::string& id, TargetLocationType type, engine::GameObject* target);
    static void DestroyItem(const std::string& id);
    static TargetLocationItem* GetItem(const std::string& id);
    static void ShowPanel();
    static void HidePanel();
    static int Count();

private:
    static void Setup();
    static void UpdateAllItems();
    static void UpdatePositions();
    static void OnGraphicsSettingChange();
};

}  // namespace qel
