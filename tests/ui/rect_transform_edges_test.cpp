#include "UITestSupport.h"

namespace {
using namespace engine;
using namespace qel::test;

// Ways a UI object comes to exist before anything reads its rectangle.
struct BirthCase {
    const char* name;
    GameObject* (*make)(Transform* parent);
};

const BirthCase kBirthCases[] = {
    {"CreateUIObject", [](Transform* p) { return CreateUIObject("item", p); }},
    {"GraphicAddsTheRect",
     [](Transform* p) {
         auto* go = GameObject::Create("item", p);
         go->AddComponent<Image>();
         return go;
     }},
    {"RectAddedByHand",
     [](Transform* p) {
         auto* go = GameObject::Create("item", p);
         go->AddComponent<RectTransform>();
         return go;
     }},
    {"CreatedInactive",
     [](Transform* p) {
         auto* go = CreateUIObject("item", p);
         go->SetActive(false);
         return go;
     }},
};

class UIRectBirth : public UIFixture, public ::testing::WithParamInterface<BirthCase> {};

TEST_P(UIRectBirth, PositionSetBeforeTheFirstFrameSurvivesLayout) {
    GameObject* canvas = MakeCanvas();
    Canvas::ForceUpdateCanvases();  // the canvas now spans the screen
    GameObject* go = GetParam().make(canvas->transform());
    go->transform()->setPosition({100, 200, 0});
    go->SetActive(true);
    Engine::RunFrames(2);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(go->transform()->position(), Vector3(100, 200, 0));
    // Screen centre is (270, 480), so the pivot sits that far from the anchor.
    EXPECT_EQ(RectOf(go)->anchoredPosition(), Vector2(-170, -280));
}

INSTANTIATE_TEST_SUITE_P(Cases, UIRectBirth, ::testing::ValuesIn(kBirthCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
