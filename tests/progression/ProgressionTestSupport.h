#pragma once
// A fresh game with a few unit entities, each paying its levels in its own resource, and a
// restart on the same data folder.
#include "core/app/ApplicationLoader.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "engine/Storage.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/Fresh.h"

#include <memory>
#include <string>

namespace qel::test {

class ProgressionTest : public Fresh {
protected:
    static constexpr int kFirst = 168;
    // Unit id -> resource id of its levels.
    static constexpr int kUnits[][2] = {{168, 1200}, {173, 1201}, {176, 1202}, {184, 1203}, {186, 1204}};
    static int ResourceOf(int unit) {
        for (const auto& u : kUnits)
            if (u[0] == unit) return u[1];
        return 0;
    }

    void SetUp() override {
        Fresh::SetUp();
        assets_ = std::make_unique<TempAssets>();
        for (const auto& u : kUnits) {
            assets_->Write("Data/Entities/Personage/" + std::to_string(u[0]) + ".json",
                           EntityJson(u[0], "Personage", "Unit" + std::to_string(u[0]),
                                      R"([{"type":"PersonageComponentData","ResourceId":)" + std::to_string(u[1]) +
                                          "}]"));
        }
    }
    void TearDown() override {
        Fresh::TearDown();
        assets_.reset();
    }

    // Writes the save file as a save event does, then starts again on it like a new run.
    void SaveAndRestart() {
        // The store trusts a save file only with the quest progress's marker in it.
        SaveLoadDataManager::Save("QuestManagerSave", "{}");
        ApplicationLoader::CallSaveEvent();
        engine::ResetStatics();
        engine::Storage::SetDataDir(dataDir());
        engine::Resources::SetRoot(assets_->Root());
    }
    TempAssets& assets() { return *assets_; }

private:
    std::unique_ptr<TempAssets> assets_;
};

}  // namespace qel::test
