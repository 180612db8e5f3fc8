/*
 * Subscribes to the scene-loaded event in Awake and writes the stored colours to the global render
 * settings each time it fires. Which scene was loaded is not checked.
 */
#include "battle/props/SceneLightingEnvironmentSettings.h"

#include "engine/SceneManager.h"
#include "engine/render/Renderers.h"

namespace qel {

void SceneLightingEnvironmentSettings::Awake() {
    auto& loaded = engine::SceneManager::sceneLoaded();
    // Keeps a single handler if Awake runs again.
    loaded.Remove(engine::HandlerKey(this));
    loaded.Add(engine::HandlerKey(this), [this](engine::Scene) { Apply(); });
}

void SceneLightingEnvironmentSettings::Apply() const {
    engine::RenderSettings::setAmbientSkyColor(sceneLightihgSettings.skyColor);
    engine::RenderSettings::setAmbientEquatorColor(sceneLightihgSettings.equatorColor);
    engine::RenderSettings::setAmbientGroundColor(sceneLightihgSettings.groundColor);
}

// The handler holds a bare this, so it has to go before the object does.
void SceneLightingEnvironmentSettings::OnDestroy() { engine::SceneManager::sceneLoaded().Remove(engine::HandlerKey(this)); }

}  // namespace qel
