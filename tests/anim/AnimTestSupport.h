#pragma once
// A two-layer test controller and its clips, an object with bones to animate, and a
// receiver that records the clips' events with the game time they came at.
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "support/Fresh.h"

#include <string>
#include <utility>
#include <vector>

namespace qel::test {

// Layer "Base": Idle (clip Pose) -Go-> Clip (clip Beat, speed x "Speed"); Idle -Other and
// Flag-> Once (0.5 s, no loop) -exit 1-> Idle; Clip -Flag off-> Idle when "Leave" is set.
// Layer "Action": None, Busy; any state -Act-> Act (0.5 s) -exit 1-> None; None -Count > 2-> Busy.
inline constexpr const char* kTestAnimation = R"({
  "Clips": [
    {"Name": "Pose", "Length": 1, "Bones": [{"Bone": "Arm", "Position": [{"Time": 0, "Value": [0, 0, 0]}, {"Time": 1, "Value": [1, 0, 0]}]}]},
    {"Name": "Alt", "Length": 2, "Bones": [{"Bone": "Arm", "Position": [{"Time": 0, "Value": [5, 0, 0]}, {"Time": 2, "Value": [7, 0, 0]}]}]},
    {"Name": "Alt2", "Length": 1, "Bones": [{"Bone": "Arm", "Position": [{"Time": 0, "Value": [9, 0, 0]}, {"Time": 1, "Value": [9, 0, 0]}]}]},
    {"Name": "Beat", "Length": 1, "Events": [{"Time": 0.4, "Name": "Hit"}]},
    {"Name": "Once", "Length": 0.5, "Events": [{"Time": 0.0, "Name": "Begin"}, {"Time": 0.5, "Name": "End"}]},
    {"Name": "Act", "Length": 0.5, "Bones": [{"Bone": "Hand", "Rotation": [{"Time": 0, "Value": [0, 0, 0]}, {"Time": 0.5, "Value": [90, 0, 0]}]}]}
  ],
  "Controllers": [{
    "Name": "Test",
    "Parameters": [
      {"Name": "Speed", "Kind": "Float", "Default": 1},
      {"Name": "Go", "Kind": "Trigger"}, {"Name": "Other", "Kind": "Trigger"}, {"Name": "Act", "Kind": "Trigger"},
      {"Name": "Flag", "Kind": "Bool"}, {"Name": "Leave", "Kind": "Bool"}, {"Name": "Count", "Kind": "Int", "Default": 0}
    ],
    "Layers": [
      {"Name": "Base", "Default": "Idle", "States": [
        {"Name": "Idle", "Clip": "Pose", "Transitions": [
          {"To": "Clip", "Conditions": [{"Parameter": "Go"}]},
          {"To": "Once", "Conditions": [{"Parameter": "Other"}, {"Parameter": "Flag", "Mode": "If"}]}]},
        {"Name": "Clip", "Clip": "Beat", "SpeedParameter": "Speed", "Transitions": [
          {"To": "Idle", "Conditions": [{"Parameter": "Leave"}]}]},
        {"Name": "Once", "Clip": "Once", "Loop": false, "Transitions": [{"To": "Idle", "ExitTime": 1}]}]},
      {"Name": "Action", "Default": "None",
       "AnyState": [{"To": "Act", "Conditions": [{"Parameter": "Act"}]}],
       "States": [
        {"Name": "None", "Transitions": [{"To": "Busy", "Conditions": [{"Parameter": "Count", "Mode": "Greater", "Threshold": 2}]}]},
        {"Name": "Busy"},
        {"Name": "Act", "Clip": "Act", "Loop": false, "Transitions": [{"To": "None", "ExitTime": 1}]}]}
    ]}],
  "OverrideSets": [
    {"Name": "TestOuter", "Base": "TestInner", "Clips": {"Beat": "Alt2"}},
    {"Name": "TestInner", "Base": "Test", "Clips": {"Pose": "Alt"}},
    {"Name": "TestOuterAgain", "Base": "TestInner", "Clips": {"Pose": "Alt2"}}
  ]
})";

struct EventLog : engine::Component, engine::IAnimationEventReceiver {
    std::vector<std::pair<std::string, double>> seen;
    void OnAnimationEvent(const std::string& name) override { seen.emplace_back(name, engine::Time::time()); }
};

class AnimFixture : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        engine::AnimationLibrary::AddFromText(kTestAnimation, "test");
    }
    // "Model" with bones "Arm" and "Hand" under it, and an animator playing `controller`.
    engine::Animator* MakeAnimated(const std::string& controller = "Test") {
        model = engine::GameObject::Create("Model");
        arm = engine::GameObject::Create("Arm", model->transform())->transform();
        hand = engine::GameObject::Create("Hand", arm)->transform();
        log = model->AddComponent<EventLog>();
        auto* a = model->AddComponent<engine::Animator>();
        a->setRuntimeAnimatorController(engine::AnimationLibrary::Controller(controller));
        return a;
    }
    static void Frames(int n) { engine::Engine::RunFrames(n); }
    static int FramesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

    engine::GameObject* model = nullptr;
    engine::Transform* arm = nullptr;
    engine::Transform* hand = nullptr;
    EventLog* log = nullptr;
};

}  // namespace qel::test
