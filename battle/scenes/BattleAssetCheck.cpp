#include "battle/scenes/BattleAssetCheck.h"

#include "battle/explosions/Explosion.h"
#include "battle/explosions/MayExplode.h"
#include "battle/markers/TargetLocationItem.h"
#include "battle/templates/MarkerTemplates.h"
#include "core/data/EntitiesDataManager.h"
#include "battle/trenches/TrenchPointCheck.h"
#include "engine/World.h"
#include "engine/physics/Layers.h"

#include <exception>
#include <string>
#include <vector>

namespace qel {
namespace {

int CheckObject(std::ostream& out, const std::string& where, engine::GameObject* go) {
    int problems = 0;
    if (engine::LayerMask::LayerToName(go->layer()).empty()) {
        out << where << ": object " << go->name() << " is on layer " << go->layer() << ", which has no name\n";
        ++problems;
    }
    for (auto* me : go->GetComponents<MayExplode>())
        if (!me->rb) {
            out << where << ": object " << go->name() << " has a MayExplode without a rigid body\n";
            ++problems;
        }
    for (auto* e : go->GetComponents<Explosion>())
        if (!(e->radius > 0)) {
            out << where << ": object " << go->name() << " has an explosion of radius " << e->radius << "\n";
            ++problems;
        }
    return problems;
}

int CheckTree(std::ostream& out, const std::string& where, engine::GameObject* go) {
    int problems = CheckObject(out, where, go);
    for (auto* child : go->transform()->children()) problems += CheckTree(out, where, child->gameObject());
    return problems;
}

// The marker record names a template that builds a marker and covers every kind; the
// tutorial arrow's template exists.
int CheckMarkers(std::ostream& out) {
    if (!engine::Templates::IsRegistered(MarkerTemplates::kTutorialArrowTemplate)) MarkerTemplates::Register();
    int problems = 0;
    if (!engine::Templates::IsRegistered(MarkerTemplates::kTutorialArrowTemplate)) {
        out << "template " << MarkerTemplates::kTutorialArrowTemplate << ": the tutorial arrow is not registered\n";
        ++problems;
    }
    auto data = EntitiesDataManager::GetManagerData<TargetLocationDataManager>();
    if (!data) {
        out << "TargetLocationDataManager: no record\n";
        return problems + 1;
    }
    for (auto kind : {TargetLocationType::Quest, TargetLocationType::Warehouse, TargetLocationType::Dungeon,
                      TargetLocationType::Building, TargetLocationType::Activity, TargetLocationType::Lab})
        if (!data->Datas.count(kind)) {
            out << "TargetLocationDataManager: no look for kind " << static_cast<int>(kind) << "\n";
            ++problems;
        }
    engine::GameObject* marker =
        engine::Templates::IsRegistered(data->PrefabComponent) ? engine::Templates::Instantiate(data->PrefabComponent) : nullptr;
    if (!marker || !marker->GetComponent<TargetLocationItem>()) {
        out << "TargetLocationDataManager: template " << data->PrefabComponent << " builds no marker\n";
        ++problems;
    }
    if (marker) engine::DestroyImmediate(marker);
    return problems;
}

}  // namespace

int CheckBattleObjects(std::ostream& out) {
    int problems = CheckMarkers(out);
    for (const auto& id : engine::Templates::RegisteredIds()) {
        try {
            engine::GameObject* root = engine::Templates::Instantiate(id);
            if (!root) continue;
            problems += CheckTree(out, "template " + id, root);
            engine::DestroyImmediate(root);
        } catch (const std::exception& e) {
            out << "template " << id << ": building it failed: " << e.what() << "\n";
            ++problems;
        }
    }
    for (const auto& name : engine::SceneManager::RegisteredNames()) {
        try {
            engine::SceneManager::LoadSceneAsync(name);
            engine::Engine::Frame();
            engine::Scene scene = engine::SceneManager::GetSceneByName(name);
            for (auto* go : engine::Find::AllObjects(true))
                if (go->scene() == scene) problems += CheckObject(out, "scene " + name, go);
            problems += TrenchPointCheck::Check(scene, out);
            engine::SceneManager::UnloadSceneAsync(name);
            engine::Engine::Frame();
        } catch (const std::exception& e) {
            out << "scene " << name << ": building it failed: " << e.what() << "\n";
            ++problems;
        }
    }
    return problems;
}

}  // namespace qel
