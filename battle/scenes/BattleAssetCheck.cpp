/*
 * Looks for battle content that would fail at run time, writing a line per problem to the given
 * stream and returning how many it found. CheckBattleTemplateIds compares entity records with the
 * template registry and builds nothing. CheckBattleObjects does build: it instantiates each
 * registered template and loads each registered scene in turn, passes their objects through
 * CheckObject and removes them again before the next one. The helpers return their own counts,
 * which the callers add up, so a new check has to return its count as well as print.
 */
#include "battle/scenes/BattleAssetCheck.h"

#include "battle/explosions/Explosion.h"
#include "battle/explosions/MayExplode.h"
#include "battle/markers/TargetLocationItem.h"
#include "battle/templates/MarkerTemplates.h"
#include "core/data/EntitiesDataManager.h"
#include "battle/buffs/OnTrenchBuff.h"
#include "battle/shells/BouncingSubShells.h"
#include "battle/shells/Shell.h"
#include "battle/trenches/TrenchPoint.h"
#include "battle/trenches/TrenchPointCheck.h"
#include "engine/Resources.h"
#include "core/data/ComponentRecords.h"
#include "engine/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace qel {
namespace {

// Names carry no extension: "boom" passes if either Sounds/boom.ogg or Sounds/boom.wav exists.
bool SoundExists(const std::string& name) {
    for (const char* ext : {".ogg", ".wav"})
        if (std::filesystem::exists(engine::Resources::Root() / "Sounds" / (name + ext))) return true;
    return false;
}

// An empty name means that no sound was chosen and is not a problem. The names come as a list, so
// a component with several sounds is checked in one call.
int CheckSounds(std::ostream& out, const std::string& where, engine::GameObject* go, std::vector<std::string> names) {
    int problems = 0;
    for (const auto& name : names)
        if (!name.empty() && !SoundExists(name)) {
            out << where << ": object " << go->name() << " names the sound " << name << ", which is not under Sounds\n";
            ++problems;
        }
    return problems;
}

// Shells flying level along a trench (the trench fire's sparks, without gravity) must meet
// something in every world direction, or they would fly on for ever.
int CheckTrenchesClosed(engine::Scene scene, std::ostream& out) {
    constexpr float kReach = 30;
    static const engine::Vector3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    // Counts open directions, not points: a single trench point can add up to four.
    int problems = 0;
    // Brings the colliders in line with the transforms first, so that the rays meet the scene as
    // it has just been placed.
    engine::Physics::SyncTransforms();
    for (auto* point : engine::Find::ObjectsOfType<TrenchPoint>(true)) {
        // The search covers all loaded scenes, so points of the others are left out here.
        if (point->gameObject()->scene() != scene) continue;
        const engine::Vector3 from = point->transform()->position() + engine::Vector3(0, 1, 0);
        for (const auto& d : directions) {
            // Only the scene's own colliders close its trenches: another scene still loaded, or
            // the base scene, says nothing about this one.
            bool closed = false;
            // Goes through all hits instead of the nearest one, because a collider of another
            // scene may stand in front of this scene's wall and would hide it.
            for (const auto& hit : engine::Physics::RaycastAll(from, d, kReach))
                if (hit.transform() && hit.transform()->gameObject()->scene() == scene) closed = true;
            if (closed) continue;
            out << "scene " << scene.name() << ": trench point " << point->gameObject()->name() << " meets nothing within "
                << kReach << " toward (" << d.x << ", " << d.y << ", " << d.z << ")\n";
            ++problems;
        }
    }
    return problems;
}

// Checks this one object and not its children. CheckTree adds the descent for templates, while the
// scene loop already lists every object and calls this directly. Components are fetched as lists,
// so two explosions on one object are both checked.
int CheckObject(std::ostream& out, const std::string& where, engine::GameObject* go) {
    int problems = 0;
    for (auto* shell : go->GetComponents<Shell>())
        problems += CheckSounds(out, where, go, {shell->throwSound, shell->activateSound, shell->hitSound, shell->onTapSound});
    for (auto* cluster : go->GetComponents<BouncingSubShells>())
        problems += CheckSounds(out, where, go, {cluster->onSpawnShellSound});
    for (auto* buff : go->GetComponents<OnTrenchBuff>())
        problems += CheckSounds(out, where, go, {buff->spawnSound, buff->activateSound});
    if (engine::LayerMask::LayerToName(go->layer()).empty()) {
        out << where << ": object " << go->name() << " is on layer " << go->layer() << ", which has no name\n";
        ++problems;
    }
    for (auto* me : go->GetComponents<MayExplode>())
        if (!me->rb) {
            out << where << ": object " << go->name() << " has a MayExplode without a rigid body\n";
            ++problems;
        }
    for (auto* e : go->GetComponents<Explosion>()) {
        problems += CheckSounds(out, where, go, {e->explosionSound});
        // Written as a negated comparison so that a NaN radius is reported too, which radius <= 0
        // would let through.
        if (!(e->radius > 0)) {
            out << where << ": object " << go->name() << " has an explosion of radius " << e->radius << "\n";
            ++problems;
        }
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
    // The arrow template stands for the whole set: if it is missing, the marker templates are
    // registered now. The same test below then reports a problem only if registering did not
    // provide it.
    if (!engine::Templates::IsRegistered(MarkerTemplates::kTutorialArrowTemplate)) MarkerTemplates::Register();
    int problems = 0;
    if (!engine::Templates::IsRegistered(MarkerTemplates::kTutorialArrowTemplate)) {
        out << "template " << MarkerTemplates::kTutorialArrowTemplate << ": the tutorial arrow is not registered\n";
        ++problems;
    }
    auto data = EntitiesDataManager::GetManagerData<TargetLocationDataManager>();
    if (!data) {
        out << "TargetLocationDataManager: no record\n";
        // The checks below read the record, so nothing more can be tested without it.
        return problems + 1;
    }
    for (auto kind : {TargetLocationType::Quest, TargetLocationType::Warehouse, TargetLocationType::Dungeon,
                      TargetLocationType::Building, TargetLocationType::Activity, TargetLocationType::Lab})
        if (!data->Datas.count(kind)) {
            // The kind is printed as its enum number.
            out << "TargetLocationDataManager: no look for kind " << static_cast<int>(kind) << "\n";
            ++problems;
        }
    // An unregistered template is not instantiated; the null marker then falls into the same
    // report as a template that builds an object without a TargetLocationItem.
    engine::GameObject* marker =
        engine::Templates::IsRegistered(data->PrefabComponent) ? engine::Templates::Instantiate(data->PrefabComponent) : nullptr;
    if (!marker || !marker->GetComponent<TargetLocationItem>()) {
        out << "TargetLocationDataManager: template " << data->PrefabComponent << " builds no marker\n";
        ++problems;
    }
    // Also removes an object that was built but turned out not to be a marker.
    if (marker) engine::DestroyImmediate(marker);
    return problems;
}

// A template id named by the data that nothing registers.
int CheckTemplate(std::ostream& out, int entityId, const std::string& what, const std::string& id) {
    // An empty id counts as unregistered, so a record that has the field but leaves it blank is
    // reported. The result is 0 or 1, for the caller to add to its sum.
    if (!id.empty() && engine::Templates::IsRegistered(id)) return 0;
    out << "entity " << entityId << ": " << what << " template '" << id << "' is not registered\n";
    return 1;
}

}  // namespace

int CheckBattleTemplateIds(std::ostream& out) {
    int problems = 0;
    for (EntityType type : {EntityType::Personage, EntityType::Building}) {
        const auto* ids = EntitiesDataManager::GetEntitiesByTypeIds(type);
        // The type may have no list, hence the null test. The conditional yields a temporary copy
        // of the vector, which the range-for keeps alive for the whole loop.
        for (int id : ids ? *ids : std::vector<int>{})
            if (EntitiesDataManager::HasComponent<PrefabData>(id))
                problems += CheckTemplate(out, id, "its", EntitiesDataManager::GetComponent<PrefabData>(id).PrefabComponent);
    }
    const auto* abilities = EntitiesDataManager::GetEntitiesByTypeIds(EntityType::Ability);
    for (int id : abilities ? *abilities : std::vector<int>{}) {
        if (!EntitiesDataManager::HasComponent<AbilityComponentData>(id)) continue;
        const auto ability = EntitiesDataManager::GetComponent<AbilityComponentData>(id);
        if (ability.Type == AbilityType::ThrowShell) problems += CheckTemplate(out, id, "its shell", ability.ShellPrefab);
        if (ability.Type != AbilityType::Build) continue;
        // Tests only that the building exists and has PrefabData. Whether the template named there
        // is registered is covered by the loop above, for entities listed as buildings.
        if (!EntitiesDataManager::GetEntityIgnoreMissing(ability.BuildingId) ||
            !EntitiesDataManager::HasComponent<PrefabData>(ability.BuildingId)) {
            out << "entity " << id << ": its building " << ability.BuildingId << " has no template\n";
            ++problems;
        }
    }
    return problems;
}

int CheckBattleObjects(std::ostream& out) {
    // Comes before the template loop, so marker templates registered by this call are among the
    // ids walked below.
    int problems = CheckMarkers(out);
    for (const auto& id : engine::Templates::RegisteredIds()) {
        // The try block sits inside the loop: a template that throws counts as one problem and the
        // remaining ones are still checked.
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
            // Runs one frame so that the requested load is carried out before the scene is looked
            // up by name.
            engine::Engine::Frame();
            engine::Scene scene = engine::SceneManager::GetSceneByName(name);
            // The list spans all loaded scenes, the base scene included, so it is filtered down to
            // the one under test.
            for (auto* go : engine::Find::AllObjects(true))
                if (go->scene() == scene) problems += CheckObject(out, "scene " + name, go);
            problems += TrenchPointCheck::Check(scene, out);
            problems += CheckTrenchesClosed(scene, out);
            engine::SceneManager::UnloadSceneAsync(name);
            // Another frame lets the unload take effect before the next scene is loaded.
            engine::Engine::Frame();
        } catch (const std::exception& e) {
            out << "scene " << name << ": building it failed: " << e.what() << "\n";
            ++problems;
        }
    }
    return problems;
}

}  // namespace qel
