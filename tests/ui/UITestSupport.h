#pragma once
// A screen-space canvas on a 540 x 960 screen, with elements placed by their
// bottom-left corner so canvas units are screen pixels.
#include "engine/ui/UI.h"
#include "support/Fresh.h"

#include <string>
#include <vector>

namespace qel::test {

class UIFixture : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        engine::Screen::SetSize(540, 960);
    }
};

inline engine::GameObject* MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
    auto* go = engine::CreateUIObject(name);
    go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return go;
}
inline engine::GameObject* Box(const std::string& name, engine::Transform* parent, engine::Rect r) {
    auto* go = engine::CreateUIObject(name, parent);
    auto* rt = engine::RectOf(go);
    rt->setAnchors({0, 0}, {0, 0});
    rt->setPivot({0, 0});
    rt->setSizeDelta(r.size());
    rt->setAnchoredPosition(r.position());
    return go;
}
// A button with an image that logs its name when clicked.
inline engine::Button* ButtonBox(const std::string& name, engine::Transform* parent, engine::Rect r,
                                 std::vector<std::string>& log) {
    auto* go = Box(name, parent, r);
    go->AddComponent<engine::Image>();
    auto* b = go->AddComponent<engine::Button>();
    b->onClick.Add(b, [&log, name] { log.push_back(name); });
    return b;
}
inline engine::EventSystem* Events() { return engine::EventSystem::current(); }
inline void Tap(engine::Vector2 p, int pointer = 0) {
    Events()->PointerDown(p, pointer);
    Events()->PointerUp(p, pointer);
}
inline std::string HitName(engine::Vector2 p) {
    auto hit = Events()->Raycast(p);
    return hit.isValid() ? hit.gameObject->name() : "";
}

}  // namespace qel::test
