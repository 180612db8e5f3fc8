/*
 * Times hit testing, a tap and a forced canvas update over one large UI tree. BuildTree resets the
 * engine and runs a first update, so the timed loops start from a finished layout. The event
 * system must be fetched after BuildTree because of that reset.
 */
#include "engine/World.h"
#include "engine/ui/UI.h"

#include <benchmark/benchmark.h>

namespace {
using namespace engine;

// 40 panels of 50 image cells, 2,000 elements (plus their panels) on one canvas.
void BuildTree() {
    Engine::ResetAll();
    Screen::SetSize(540, 960);
    GameObject* canvas = CreateUIObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (int p = 0; p < 40; ++p) {
        GameObject* panel = CreateUIObject("panel", canvas->transform());
        // Full stretch with zero size delta makes every panel cover the canvas, so all 40 overlap.
        RectOf(panel)->setAnchors({0, 0}, {1, 1});
        RectOf(panel)->setSizeDelta({0, 0});
        panel->AddComponent<CanvasGroup>();
        for (int i = 0; i < 50; ++i) {
            GameObject* cell = CreateUIObject("cell", panel->transform());
            RectTransform* r = RectOf(cell);
            r->setAnchors({0, 0}, {0, 0});
            r->setPivot({0, 0});
            r->setSizeDelta({50, 50});
            // A pitch of 54 leaves gaps of 4 between cells, and each panel shifts its grid by 20:
            // i = 23 in panel 2 sits at (162, 148).
            r->setAnchoredPosition({static_cast<float>((i % 10) * 54), static_cast<float>((i / 10) * 54 + p * 20)});
            cell->AddComponent<Image>();
            if (i % 5 == 0) cell->AddComponent<Button>();
        }
    }
    Canvas::ForceUpdateCanvases();
}

void BM_UIRaycast2000(benchmark::State& state) {
    BuildTree();
    EventSystem* es = EventSystem::current();
    for (auto _ : state) {
        auto hit = es->Raycast({270, 480});
        benchmark::DoNotOptimize(hit);
    }
    Engine::ResetAll();
}
BENCHMARK(BM_UIRaycast2000);

void BM_UITap2000(benchmark::State& state) {
    BuildTree();
    EventSystem* es = EventSystem::current();
    for (auto _ : state) {
        // x = 27 lies in the first column, where every cell has a button.
        es->PointerDown({27, 500});
        es->PointerUp({27, 500});
    }
    Engine::ResetAll();
}
BENCHMARK(BM_UITap2000);

void BM_UILayoutPass2000(benchmark::State& state) {
    BuildTree();
    // Nothing changes between passes, so this is the cost of a forced update on an untouched tree.
    for (auto _ : state) Canvas::ForceUpdateCanvases();
    Engine::ResetAll();
}
BENCHMARK(BM_UILayoutPass2000);

}  // namespace
