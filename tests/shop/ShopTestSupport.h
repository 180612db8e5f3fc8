#pragma once
// A fresh game with a small shop: a quest chain of three quests (ids 11, 12, 13), the shop
// data the test writes, the shop's record loaded and its caches built.
#include "core/analytics/MyAnalytics.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "progression/QuestManager.h"
#include "shop/ShopWindowManager.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/Fresh.h"

#include <memory>
#include <string>

namespace qel::test {

class ShopTest : public Fresh {
protected:
    static constexpr int kQuest1 = 11, kQuest2 = 12, kQuest3 = 13;

    void SetUp() override {
        Fresh::SetUp();
        assets_ = std::make_unique<TempAssets>();
        std::string ids;
        for (int i = 0; i < 3; ++i) {
            const int entity = 5001 + i;
            assets_->Write("Data/Entities/Quest/" + std::to_string(entity) + ".json",
                           EntityJson(entity, "Quest", "Quest" + std::to_string(i),
                                      R"([{"type":"QuestData","QuestId":)" + std::to_string(kQuest1 + i) +
                                          R"(,"Count":1000000}])"));
            ids += (i ? "," : "") + std::to_string(entity);
        }
        assets_->Write("Data/Entities/Managers/Quests.json",
                       ManagerJson(R"({"type":"QuestManagerData","QuestsHolders":[{"WorldId":0,"Quests":[)" + ids +
                                   "]}]}"));
    }
    void TearDown() override {
        Fresh::TearDown();
        assets_.reset();
    }

    // One page holding the given sections (JSON list of ShopWindowTabData), and the scales.
    void WriteShop(const std::string& pages, const std::string& defaultScales = "[]") {
        assets_->Write("Data/Entities/Managers/Shop.json",
                       ManagerJson(R"({"type":"ShopWindowDataManager","ShopWindowDatas":)" + pages +
                                   R"(,"DefaultScaleByQuest":)" + defaultScales + "}"));
    }
    void WriteEntity(int id, const std::string& type, const std::string& components = "[]") {
        assets_->Write("Data/Entities/Extra/" + std::to_string(id) + ".json",
                       EntityJson(id, type, "E" + std::to_string(id), components));
    }
    // The shop as the start-up sets it up.
    static void StartShop() {
        QuestManager::Initialization();
        ShopWindowManager::LoadSave();
        ShopWindowManager::InitDataManager();
        ShopWindowManager::SetInitialized();
    }
    // Completes the current quest and moves on, as the chain driver does.
    static void CompleteCurrentQuest() {
        QuestManager::CompleteQuest();
        QuestManager::MoveToNextQuest();
    }
    static int ShopEvents() {
        int n = 0;
        for (const auto& e : MyAnalytics::SentEvents())
            if (e.id.rfind("ShopPurchase:", 0) == 0) ++n;
        return n;
    }
    static std::string LastShopEvent() {
        std::string last;
        for (const auto& e : MyAnalytics::SentEvents())
            if (e.id.rfind("ShopPurchase:", 0) == 0) last = e.id;
        return last;
    }
    static void RunFor(double seconds) {
        const double until = engine::Time::time() + seconds;
        while (engine::Time::time() < until) engine::Engine::Frame();
    }
    TempAssets& assets() { return *assets_; }

private:
    std::unique_ptr<TempAssets> assets_;
};

}  // namespace qel::test
