#pragma once
// A fresh game per test, plus helpers to restart on the same data folder and to run the
// real start-up headless.
#include "core/app/ApplicationLoader.h"
#include "app/start/GameStart.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/Fresh.h"

#include <filesystem>
#include <functional>
#include <string>

namespace qel::test {

class Flow : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        // The engine's scene notices outlive a reset; handlers left by earlier tests would
        // run on their dead captures.
        engine::SceneManager::sceneLoaded().Clear();
        engine::SceneManager::sceneUnloaded().Clear();
    }
    // Like a new run of the game on the same data folder.
    void Restart() {
        engine::Engine::ResetAll();
        engine::Storage::SetDataDir(dataDir());
    }
    bool Has(const std::string& name) const { return std::filesystem::exists(dataDir() / name); }

    // Frames until `pred` holds, at most `maxSeconds` of virtual time; true when it held.
    static bool RunUntil(const std::function<bool()>& pred, double maxSeconds) {
        double end = engine::Time::unscaledTime() + maxSeconds;
        while (!pred()) {
            if (engine::Time::unscaledTime() >= end) return false;
            engine::Engine::Frame();
        }
        return true;
    }
    static std::string LevelSceneName() {
        auto scenes = engine::SceneManager::LoadedScenes();
        return scenes.size() > 1 ? scenes[1].name() : std::string();
    }
};

}  // namespace qel::test
