#pragma once
// A fresh game with a quest chain of world 0 written from a few quest records, and the
// level's world object whose start-up brings the chain driver.
#include "core/world/WorldManager.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "progression/QuestManager.h"
#include "progression/QuestTest.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/Fresh.h"

#include <memory>
#include <string>
#include <vector>

namespace qel::test {

class QuestChainTest : public Fresh {
protected:
    static constexpr int kFirstEntity = 5001;
    static constexpr int kFirstQuestId = 11;

    // Quest i gets entity kFirstEntity + i and QuestId kFirstQuestId + i; fields is the rest
    // of its QuestData record, e.g. R"("Count":10,"QuestEvents":{...})".
    void WriteChain(const std::vector<std::string>& quests) {
        assets_ = std::make_unique<TempAssets>();
        std::string ids;
        for (std::size_t i = 0; i < quests.size(); ++i) {
            const int entity = kFirstEntity + static_cast<int>(i);
            assets_->Write("Data/Entities/Quest/" + std::to_string(entity) + ".json",
                           EntityJson(entity, "Quest", "Quest" + std::to_string(i),
                                      R"([{"type":"QuestData","QuestId":)" +
                                          std::to_string(kFirstQuestId + static_cast<int>(i)) + "," + quests[i] +
                                          "}]"));
            ids += (i ? "," : "") + std::to_string(entity);
        }
        assets_->Write("Data/Entities/Managers/Quests.json",
                       ManagerJson(R"({"type":"QuestManagerData","QuestsHolders":[{"WorldId":0,"Quests":[)" + ids +
                                   "]}]}"));
    }
public:
    static std::string Events(const std::string& first, const std::string& second, const std::string& event,
                              const std::string& unique = "") {
        return R"({"FirstName":")" + first + R"(","SecondName":")" + second + R"(","UniqueName":")" + unique +
               R"(","EventName":")" + event + R"("})";
    }
protected:
    // A level: its world object initialises 1 s later and the driver starts on the next frame.
    engine::GameObject* LoadLevel() {
        QuestTest::Install();
        auto* world = engine::GameObject::Create("World");
        world->AddComponent<WorldManager>();
        RunFor(1.1);
        return world;
    }
    static void RunFor(double seconds) {
        const double until = engine::Time::time() + seconds;
        while (engine::Time::time() < until) engine::Engine::Frame();
    }
    void TearDown() override {
        Fresh::TearDown();
        assets_.reset();
    }

private:
    std::unique_ptr<TempAssets> assets_;
};

}  // namespace qel::test
