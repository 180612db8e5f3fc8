/*
 * Times the UI draw-list builder alone and whole rendered frames. Both cases build the same window
 * of 40 rows; the frame case adds a small lit 3D scene and needs an open platform window, while
 * the draw-list case runs without one. The world is reset before building and again at the end, so
 * no canvas from one case is drawn in the other.
 */
#include "engine/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/UiDrawBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Screen.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A window's worth of UI: a header, a scrolling list of rows with icons and labels.
void BuildFullWindow() {
    using namespace engine;
    auto* canvasGo = CreateUIObject("Canvas");
    canvasGo->AddComponent<Canvas>();
    auto* bg = CreateUIObject("Background", canvasGo->transform());
    // Anchors at opposite corners with a zero size delta make the rectangle fill its parent.
    RectOf(bg)->setAnchors(Vector2(0), Vector2(1));
    RectOf(bg)->setSizeDelta(Vector2(0));
    bg->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.15f, 1);
    auto* list = CreateUIObject("List", bg->transform());
    // The list takes the lower 85% of the background and leaves the top strip free.
    RectOf(list)->setAnchors(Vector2(0, 0), Vector2(1, 0.85f));
    RectOf(list)->setSizeDelta(Vector2(0));
    list->AddComponent<RectMask2D>();
    for (int i = 0; i < 40; ++i) {
        auto* row = CreateUIObject("Row" + std::to_string(i), list->transform());
        auto* rt = RectOf(row);
        rt->setAnchors(Vector2(0, 1), Vector2(1, 1));
        rt->setPivot(Vector2(0.5f, 1));
        rt->setSizeDelta(Vector2(-20, 90));
        // Anchors and pivot lie on the top edge, so y counts down from the list's top. Rows are 90
        // high at a pitch of 100: row 39 starts at -3910 and ends at -4000, which gives the mask
        // rows to cut off.
        rt->setAnchoredPosition(Vector2(0, -10.0f - 100.0f * static_cast<float>(i)));
        row->AddComponent<Image>()->color = Color(0.25f, 0.3f, 0.4f, 1);
        auto* icon = CreateUIObject("Icon", row->transform());
        RectOf(icon)->setAnchors(Vector2(0, 0.5f), Vector2(0, 0.5f));
        RectOf(icon)->setSizeDelta(Vector2(70, 70));
        RectOf(icon)->setAnchoredPosition(Vector2(50, 0));
        // Seven sprite names in turn: row 7 uses the same one as row 0.
        icon->AddComponent<Image>()->sprite = "IconItem" + std::to_string(i % 7);
        auto* label = CreateUIObject("Label", row->transform());
        RectOf(label)->setAnchors(Vector2(0, 0), Vector2(1, 1));
        // With a centred pivot, 120 less width and a shift of 40 leave 100 free on the left, past
        // the icon's right edge at 85, and 20 on the right.
        RectOf(label)->setSizeDelta(Vector2(-120, 0));
        RectOf(label)->setAnchoredPosition(Vector2(40, 0));
        auto* t = label->AddComponent<Text>();
        t->fontSize = 28;
        // The colour and size tags make each label a rich text with several styles, dearer to lay
        // out than a plain one.
        t->text = "Item <color=#FFD700>" + std::to_string(i) + "</color> <size=20>level 3</size>";
    }
    // Brings the layout up to date here, so the timed loop does not pay for the first pass.
    Canvas::ForceUpdateCanvases();
}

void BuildSimpleScene() {
    using namespace engine;
    auto* cam = GameObject::Create("Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform()->setPosition(Vector3(0, 4, -10));
    // Must follow setPosition, as the direction is worked out from where the camera stands.
    cam->transform()->LookAt(Vector3(0, 0, 0));
    auto* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    sun->transform()->setEulerAngles(Vector3(50, -30, 0));
    auto* ground = GameObject::Create("Ground");
    auto* g = ground->AddComponent<MeshRenderer>();
    g->shape = PrimitiveType::Plane;
    g->size = Vector3(30, 1, 30);
    g->material.color = Color(0.35f, 0.5f, 0.3f, 1);
    for (int i = 0; i < 6; ++i) {
        auto* go = GameObject::Create("Unit");
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->shape = i % 2 ? PrimitiveType::Capsule : PrimitiveType::Box;
        mr->material.color = Color(0.8f, 0.3f + 0.1f * static_cast<float>(i), 0.2f, 1);
        // Units stand from x = -5 to 5, 2 apart, with boxes at even places and capsules at odd
        // ones.
        go->transform()->setPosition(Vector3(-5.0f + 2.0f * static_cast<float>(i), 1, 0));
    }
}

void BM_BuildUiDrawListFullWindow(benchmark::State& state) {
    engine::Engine::ResetAll();
    BuildFullWindow();
    std::size_t n = 0;
    for (auto _ : state) {
        // The list is built anew and dropped in each iteration, so its allocations are part of the
        // timing. The window does not change, so the last command count stands for them all.
        auto dl = engine::render::BuildUiDrawList();
        n = dl.commands.size();
        benchmark::DoNotOptimize(dl);
    }
    state.counters["commands"] = static_cast<double>(n);
    engine::Engine::ResetAll();
}
BENCHMARK(BM_BuildUiDrawListFullWindow);

// For the trend only: software GL speed says little about a phone.
void BM_RenderedFrameUnderMesa(benchmark::State& state) {
    engine::Engine::ResetAll();
    // Checked before anything is built, so a machine without a display skips the case with nothing
    // to clean up.
    if (!engine::Platform::Open(540, 960, "qel_bench", false)) {
        state.SkipWithError("no display");
        return;
    }
    BuildSimpleScene();
    BuildFullWindow();
    // One frame before the timing absorbs the work done only on first use.
    engine::Engine::Frame();
    for (auto _ : state) engine::Engine::Frame();
    engine::Platform::Close();
    engine::Engine::ResetAll();
}
BENCHMARK(BM_RenderedFrameUnderMesa)->Unit(benchmark::kMillisecond);

}  // namespace
