/*
 * Runs the "Personage" animator controller through real engine frames and checks which state a
 * layer plays, which animation events reach the model and where the layer settles. Each table row
 * sets its triggers and bools on a new model at rest, then the state is read twice: after 2 frames
 * and after 120 more. The second test looks at the controller's data instead, since the rows do
 * not touch parameters such as the speeds, and also checks the clip set for spells.
 */
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel::test {
namespace {

// What the battle and the caster set on a personage, and what its controller must do then.
struct PersonageRow {
    const char* what;
    std::vector<std::string> triggers;
    // Set to true once and not cleared during the row, so a state held by a bool, such as Victory,
    // is still expected at the second check.
    std::vector<std::string> bools;
    // The layer both state checks read. Layer 0 rests in Idle and layer 1 in None, so a finished
    // action on layer 1 shows as None.
    int layer;
    const char* playing;  // two frames later
    // Compared as a whole list in order, so an extra, missing or repeated event fails the row. An
    // empty list means no event may arrive.
    std::vector<std::string> events;
    const char* after;  // two seconds later
};

struct Events : engine::Component, engine::IAnimationEventReceiver {
    std::vector<std::string> seen;
    void OnAnimationEvent(const std::string& name) override { seen.push_back(name); }
};

class PersonageController : public Fresh, public ::testing::WithParamInterface<PersonageRow> {};

TEST_P(PersonageController, PlaysWhatTheGameAsksFor) {
    const auto& row = GetParam();
    auto* model = engine::GameObject::Create("Model");
    auto* events = model->AddComponent<Events>();
    auto* a = model->AddComponent<engine::Animator>();
    a->setRuntimeAnimatorController(engine::AnimationLibrary::Controller("Personage"));
    // Both layers must be at rest before anything is set. Otherwise a later Idle or None could not
    // be told from a layer that never moved.
    ASSERT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Idle");
    ASSERT_EQ(a->GetCurrentAnimatorStateInfo(1).name, "None");
    // Triggers and bools are set before a frame runs, so the controller meets them together. The
    // throw row relies on this: ThrowPrep and Throw are both set, and two frames later the layer
    // must already be in Throw.
    for (const auto& t : row.triggers) a->SetTrigger(t);
    for (const auto& b : row.bools) a->SetBool(b, true);
    engine::Engine::RunFrames(2);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(row.layer).name, row.playing);
    engine::Engine::RunFrames(120);
    // The list covers the first two frames as well as the 120 that follow, because the receiver is
    // attached before the first of them.
    EXPECT_EQ(events->seen, row.events);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(row.layer).name, row.after);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PersonageController,
    ::testing::Values(PersonageRow{"skill cast", {"SkillCast"}, {}, 1, "SkillCast", {"Hit"}, "None"},
                      PersonageRow{"replaceable skill", {"ReplacableSkill"}, {}, 1, "ReplacableSkill", {"Hit"}, "None"},
                      PersonageRow{"jump attack", {"JumpAttack"}, {}, 1, "JumpAttack", {}, "None"},
                      PersonageRow{"throw", {"ThrowPrep"}, {"Throw"}, 1, "Throw", {"ThrowGrenade"}, "None"},
                      PersonageRow{"aimed throw", {"ThrowAim"}, {}, 1, "ThrowAim", {}, "ThrowAim"},
                      PersonageRow{"skill prepared", {"SkillPrep"}, {}, 1, "SkillPrep", {}, "None"},
                      PersonageRow{"hit", {"Hitted"}, {}, 0, "Hitted", {}, "Idle"},
                      PersonageRow{"fall", {"Fall"}, {}, 0, "Fall", {}, "Idle"},
                      PersonageRow{"death", {"Death"}, {}, 0, "Death", {}, "Death"},
                      PersonageRow{"death while moving", {"Death"}, {"Move"}, 0, "Death", {}, "Death"},
                      PersonageRow{"move", {}, {"WalkMove"}, 0, "Move", {}, "Move"},
                      PersonageRow{"victory", {}, {"Victory"}, 0, "Victory", {}, "Victory"},
                      PersonageRow{"is action", {}, {"IsAction"}, 1, "None", {}, "None"}));

TEST(PersonageControllerData, HasEveryParameterThePersonagesUseWithItsKind) {
    // This test has no fixture to reset the engine, so it does so itself at the start and at the
    // end.
    engine::Engine::ResetAll();
    auto c = engine::AnimationLibrary::Controller("Personage");
    ASSERT_TRUE(c);
    using K = engine::AnimatorParameterKind;
    const std::vector<std::pair<std::string, K>> expected{
        {"AttackSpeed", K::Float}, {"MoveSpeed", K::Float},    {"CastSpeed", K::Float},  {"FallSpeed", K::Float},
        {"SkillCast", K::Trigger}, {"ReplacableSkill", K::Trigger}, {"SkillPrep", K::Trigger}, {"ThrowPrep", K::Trigger},
        {"ThrowAim", K::Trigger},  {"JumpAttack", K::Trigger}, {"Fall", K::Trigger},     {"Hitted", K::Trigger},
        {"Death", K::Trigger},     {"IsAction", K::Bool},      {"Idle", K::Bool},        {"Move", K::Bool},
        {"WalkMove", K::Bool},     {"Throw", K::Bool},         {"Victory", K::Bool}};
    const auto& m = c->stateMachine();
    for (const auto& [name, kind] : expected) {
        int i = m.FindParameter(name);
        // A missing parameter must stop the test here: the index would be negative, and the cast
        // below would turn it into a huge one.
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(m.parameters()[static_cast<std::size_t>(i)].kind, kind) << name;
    }
    auto* spells = engine::AnimationLibrary::FindClipSet("PersonageSpells");
    ASSERT_TRUE(spells);
    ASSERT_EQ(spells->size(), 1u);
    EXPECT_EQ((*spells)[0].first, "HealCast");
    engine::Engine::ResetAll();
}

}  // namespace
}  // namespace qel::test
