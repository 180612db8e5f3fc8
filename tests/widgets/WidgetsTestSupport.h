#pragma once
// A fresh game on a 540 x 960 screen with one screen-space canvas and an empty assets
// root, so sprites and sounds are looked up (and missed) quickly.
#include "data/DataTestSupport.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "support/Fresh.h"

#include <memory>
#include <string>

namespace qel::test {

class WidgetsTest : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        assets_ = std::make_unique<TempAssets>();
        engine::Screen::SetSize(540, 960);
        canvas_ = engine::CreateUIObject("Canvas");
        canvas_->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        Fresh::TearDown();
        assets_.reset();
        engine::Resources::ResetRoot();
    }

    engine::Transform* canvas() const { return canvas_->transform(); }

    // An element placed by its bottom-left corner, so canvas units are screen pixels.
    engine::GameObject* Box(const std::string& name, engine::Rect r, engine::Transform* parent = nullptr) const {
        auto* go = engine::CreateUIObject(name, parent ? parent : canvas());
        auto* rt = engine::RectOf(go);
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        rt->setSizeDelta(r.size());
        rt->setAnchoredPosition(r.position());
        go->AddComponent<engine::Image>();
        return go;
    }

    static engine::EventSystem* Events() { return engine::EventSystem::current(); }
    static void Tap(engine::Vector2 p) {
        Events()->PointerDown(p);
        Events()->PointerUp(p);
    }
    static void Run(double seconds) { engine::Engine::RunSeconds(seconds); }

private:
    std::unique_ptr<TempAssets> assets_;
    engine::GameObject* canvas_ = nullptr;
};

}  // namespace qel::test
