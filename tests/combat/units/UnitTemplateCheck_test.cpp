// The asset check of unit templates: the shipped ones are whole, and each part a unit leans
// on is reported when a template lacks it.
#include "combat/animation/AnimationEventsHandler.h"
#include "combat/animation/AnimatorHolder.h"
#include "combat/health/Health.h"
#include "combat/spells/SpellCaster.h"
#include "combat/stats/Characteristics.h"
#include "combat/templates/UnitTemplateCheck.h"
#include "combat/templates/UnitTemplates.h"
#include "combat/units/HeightMoveMechanic.h"
#include "combat/units/MeleUnit.h"
#include "combat/units/NavMeshMove.h"
#include "combat/units/SearchTarget.h"
#include "combat/units/behaviour/UnitBattleBehaviour.h"
#include "core/registry/IDComponent.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace qel::test {
namespace {

// One unit template, whole or with chosen parts left out, is registered beside the shipped ones,
// and the text and count from the asset check are compared with the row's expectation. Parts says
// what BuildUnit puts together, and With edits a copy of the whole default for each row. Since the
// complete output is compared, a complaint about another template, an extra line or a changed
// order fails the row too. The template is removed after each test, so the next row can register
// the same id.
constexpr const char* kCheckedTemplate = "9900000000001";

// The defaults describe a unit with nothing to report. The flags behaviourCaster and heightLinks
// matter only when behaviour or height is on.
struct Parts {
    bool health = true, characteristics = true, relay = true, search = true;
    int entity = 5001;
    bool behaviour = false, behaviourCaster = true;
    bool height = false, heightLinks = true;
};

engine::GameObject* BuildUnit(const Parts& p, engine::Transform* parent) {
    auto* go = engine::GameObject::Create("CheckedUnit", parent);
    go->AddComponent<IDComponent>()->ID = p.entity;
    if (p.characteristics) go->AddComponent<Characteristics>();
    if (p.health) go->AddComponent<Health>();
    // Added in every case, so that leaving out the relay gives an animator without one.
    go->AddComponent<engine::Animator>();
    if (p.relay) go->AddComponent<AnimationEventsHandler>();
    auto* holder = go->AddComponent<AnimatorHolder>();
    auto* move = go->AddComponent<NavMeshMove>();
    auto* unit = go->AddComponent<MeleUnit>();
    // The search sits on a child object, so the check has to look below the unit's root to find
    // it.
    if (p.search) engine::GameObject::Create("Search", go->transform())->AddComponent<SearchTarget>();
    if (p.behaviour) {
        auto* behaviour = go->AddComponent<UnitBattleBehaviour>();
        // Without the flag there is neither a SpellCaster on the unit nor a link to one.
        if (p.behaviourCaster) behaviour->spellCaster = go->AddComponent<SpellCaster>();
    }
    if (p.height) {
        auto* height = go->AddComponent<HeightMoveMechanic>();
        // Without the links the move, unit and holder components are still on the object; only the
        // fields are unset. The check therefore has to read the fields, and finding the components
        // is not enough.
        if (p.heightLinks) {
            height->move = move;
            height->unit = unit;
            height->animatorHolder = holder;
        }
    }
    return go;
}

// An empty list of lines means that the check must stay silent and return 0.
struct Row {
    const char* name;
    Parts parts;
    std::vector<std::string> lines;  // what the check reports, in order
};

// GoogleTest finds this by argument lookup and prints the row's name in messages, where it would
// otherwise dump the struct's bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// The parameter comes in through WithParamInterface because the fixture base is already Fresh.
class UnitTemplateCheckTest : public Fresh, public ::testing::WithParamInterface<Row> {
protected:
    // Unregisters before the base tears down, so the incomplete template does not stay for later
    // tests that check all templates.
    void TearDown() override {
        engine::Templates::Unregister(kCheckedTemplate);
        Fresh::TearDown();
    }
};

TEST_P(UnitTemplateCheckTest, ReportsEachMissingPartOfAUnitTemplate) {
    const Row& row = GetParam();
    UnitTemplates::Register();
    // A copy for the builder to capture by value, so that it does not lean on the row.
    const Parts parts = row.parts;
    engine::Templates::Register(kCheckedTemplate, [parts](engine::Transform* parent) { return BuildUnit(parts, parent); });
    std::ostringstream out;
    const int problems = UnitTemplateCheck::Check(out);
    std::string expected;
    // For NoHealth this gives "unit template 9900000000001: no Health" and a line break. A row
    // without lines expects an empty string.
    for (const auto& line : row.lines) expected += std::string("unit template ") + kCheckedTemplate + ": " + line + "\n";
    // The shipped units add nothing to the report.
    EXPECT_EQ(out.str(), expected);
    EXPECT_EQ(problems, static_cast<int>(row.lines.size()));
    // Nothing built for the check is left behind.
    EXPECT_EQ(engine::Find::ObjectByName("CheckedUnit", true), nullptr);
}

// Takes a plain function pointer, which a lambda without captures converts to, so a row can be
// written as a single expression.
Parts With(void (*edit)(Parts&)) {
    Parts p;
    edit(p);
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UnitTemplateCheckTest,
    ::testing::Values(Row{"Whole", Parts{}, {}},
                      Row{"NoHealth", With([](Parts& p) { p.health = false; }), {"no Health"}},
                      Row{"NoCharacteristics", With([](Parts& p) { p.characteristics = false; }), {"no Characteristics"}},
                      Row{"NoEntity", With([](Parts& p) { p.entity = 0; }), {"an IDComponent naming no entity"}},
                      Row{"NoRelay", With([](Parts& p) { p.relay = false; }), {"an animator without its animation-event relay"}},
                      Row{"NoSearch", With([](Parts& p) { p.search = false; }), {"no SearchTarget"}},
                      Row{"BehaviourWithCaster", With([](Parts& p) { p.behaviour = true; }), {}},
                      Row{"BehaviourWithoutCaster", With([](Parts& p) {
                          // Both flags are needed: with the behaviour off, a missing caster would
                          // not be noticed.
                          p.behaviour = true;
                          p.behaviourCaster = false;
                      }),
                          {"a UnitBattleBehaviour without its SpellCaster"}},
                      Row{"LinkedHeight", With([](Parts& p) { p.height = true; }), {}},
                      Row{"UnlinkedHeight", With([](Parts& p) {
                          // One flag leaves three links unset, so this row expects three lines, in
                          // the order move, unit, holder, and a count of 3.
                          p.height = true;
                          p.heightLinks = false;
                      }),
                          {"a HeightMoveMechanic without its NavMeshMove", "a HeightMoveMechanic without its unit",
                           "a HeightMoveMechanic without its AnimatorHolder"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qel::test
