// The animator's frame: every personage of a battle, and many objects with a larger skeleton.
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

namespace {

// Personages on the shipped controller, a third each idle, moving and casting in a loop.
void BM_AnimatorFramePersonages(benchmark::State& state) {
    engine::Engine::ResetAll();
    const int count = static_cast<int>(state.range(0));
    auto controller = engine::AnimationLibrary::Controller("Personage");
    std::vector<engine::Animator*> casting;
    for (int i = 0; i < count; ++i) {
        auto* model = engine::GameObject::Create("Personage");
        for (const char* bone : {"Hips", "Spine", "Head", "ArmL", "ArmR", "LegL", "LegR"})
            engine::GameObject::Create(bone, model->transform());
        auto* a = model->AddComponent<engine::Animator>();
        a->setRuntimeAnimatorController(controller);
        // The remainder picks the group: of 200 personages, 67 have remainder 0 and stay idle, 67
        // move and 66 cast.
        if (i % 3 == 1) a->SetBool("Move", true);
        if (i % 3 == 2) casting.push_back(a);
    }
    int frame = 0;
    for (auto _ : state) {
        // The counter is raised before the test, so the first cast comes on frame 60 and the next
        // on frame 120. The trigger is set again each time to keep the casts coming.
        if (++frame % 60 == 0)
            for (auto* a : casting) a->SetTrigger("SkillCast");
        // Only the clock and the animators are stepped, not the whole engine frame, so other
        // systems stay out of the measured time.
        engine::Time::BeginFrame();
        engine::Animator::UpdateAll();
    }
    state.SetItemsProcessed(state.iterations() * count);
    engine::Engine::ResetAll();
}
BENCHMARK(BM_AnimatorFramePersonages)->Arg(200)->Unit(benchmark::kMicrosecond);

// Objects playing one looping clip that keys position and rotation of 20 bones.
void BM_AnimatorFrameTwentyBones(benchmark::State& state) {
    engine::Engine::ResetAll();
    std::string bones;
    // Doubled braces come out as single ones in the JSON. The first placeholder is the comma
    // between entries, empty for bone 0, and the second is the bone's number, so b = 1 starts with
    // a comma and names B1. The keys at 0 and 1 are equal, so the loop closes without a jump.
    for (int b = 0; b < 20; ++b)
        bones += fmt::format(R"({}{{"Bone": "B{}", "Position": [{{"Time": 0, "Value": [0, 0, 0]}}, {{"Time": 0.5, "Value": [0, 1, 0]}}, {{"Time": 1, "Value": [0, 0, 0]}}],
            "Rotation": [{{"Time": 0, "Value": [0, 0, 0]}}, {{"Time": 0.5, "Value": [30, 10, 0]}}, {{"Time": 1, "Value": [0, 0, 0]}}]}})",
                             b ? "," : "", b);
    engine::AnimationLibrary::AddFromText(
        R"({"Clips": [{"Name": "Twenty", "Length": 1, "Bones": [)" + bones +
            R"(]}], "Controllers": [{"Name": "Twenty", "Layers": [{"Name": "L", "States": [{"Name": "S", "Clip": "Twenty"}]}]}]})",
        "bench");
    auto controller = engine::AnimationLibrary::Controller("Twenty");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* model = engine::GameObject::Create("Model");
        engine::Transform* parent = model->transform();
        // Each bone becomes the parent of the next, giving a chain 20 deep where turning B0 moves
        // all the bones below it. The names must match those written into the clip above.
        for (int b = 0; b < 20; ++b) parent = engine::GameObject::Create(fmt::format("B{}", b), parent)->transform();
        model->AddComponent<engine::Animator>()->setRuntimeAnimatorController(controller);
    }
    for (auto _ : state) {
        engine::Time::BeginFrame();
        engine::Animator::UpdateAll();
    }
    state.SetItemsProcessed(state.iterations() * count);
    engine::Engine::ResetAll();
}
// 500 objects with 20 bones each make 10,000 animated bones a frame.
BENCHMARK(BM_AnimatorFrameTwentyBones)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
