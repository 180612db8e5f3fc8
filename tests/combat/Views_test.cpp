// The overhead views: bars, the floating number, hit protection, blinking and pushing.
#include "CombatTestSupport.h"
#include "combat/views/CoolDown3DView.h"
#include "combat/views/DamageView.h"
#include "combat/views/HealthBar.h"
#include "combat/views/HealthBarColor.h"
#include "combat/views/HitHighLight.h"
#include "combat/views/HitProtectionView.h"
#include "core/pool/PrefabsManager.h"
#include "engine/Time.h"

#include <sstream>

namespace qel::test {
namespace {

// Builds a bar whose container, holding the fill and the count text, is a child that can be
// switched off apart from the bar. The references and flags are set inside the build scope, before
// the bar is handed out.
HealthBarColor* MakeColorBar(bool alwaysShow = false, bool autoHide = false) {
    engine::BuildScope scope;
    auto* go = engine::GameObject::Create("Bar");
    auto* bar = go->AddComponent<HealthBarColor>();
    auto* container = engine::GameObject::Create("Container", go->transform());
    auto* fill = engine::GameObject::Create("Fill", container->transform())->AddComponent<engine::SpriteRenderer>();
    // The width of 2 enters the expected fill position in the rounding test.
    fill->size = {2, 0.2f};
    bar->container = container;
    bar->fillImage = fill;
    bar->countText = container->AddComponent<engine::TextMesh>();
    bar->alwaysShow = alwaysShow;
    bar->autoHide = autoHide;
    // The container starts hidden, so a test that finds it active knows the bar itself showed it.
    container->SetActive(false);
    return bar;
}

// The same 37.2 reads 38 on the colour bar, which rounds up, and 37 on the other.
TEST_F(CombatTest, BarsRoundTheirTextsTheirOwnWay) {
    auto* color = MakeColorBar();
    engine::GameObject* go;
    HealthBar* old;
    {
        engine::BuildScope scope;
        go = engine::GameObject::Create("OldBar");
        old = go->AddComponent<HealthBar>();
        old->hpCountText = go->AddComponent<engine::TextMesh>();
        old->fillTransform = engine::GameObject::Create("Fill", go->transform());
    }
    color->SetMaxValue(100);
    old->SetMaxValue(100);
    color->UpdateValue(37.2f);
    old->UpdateValue(37.2f);
    // A new value reaches text and fill only after a delay and an animation, so the checks have to
    // wait for both.
    engine::Engine::RunSeconds(0.2);
    EXPECT_EQ(color->countText->text, "38");
    EXPECT_EQ(old->hpCountText->text, "37");
    auto* fill = color->fillImage->transform();
    EXPECT_NEAR(fill->localScale().x, 0.372f, 1e-4);
    // The sprite scales about its centre, so the fill is shifted left by half the lost width to
    // keep its left edge still. At 0.372 the centre moves to -0.628 and half the width is 0.372,
    // which puts the edge at -1, where it is at full health.
    EXPECT_NEAR(fill->localPosition().x, (0.372f - 1) * 2 * 0.5f, 1e-4);
    // This bar shrinks along y, where the colour bar uses x.
    EXPECT_NEAR(old->fillTransform->transform()->localScale().y, 0.372f, 1e-4);
    color->SetMaxValue(0);
    EXPECT_EQ(color->Ratio(), 0);  // no division by a zero maximum
    EXPECT_EQ(old->Ratio(), 0.372f);
}

TEST_F(CombatTest, QuickUpdatesAnimateOnceToTheLast) {
    // Frames of 5 ms let three updates arrive before the first one starts to animate.
    engine::Time::SetFrameDuration(0.005);
    auto* bar = MakeColorBar();
    bar->SetMaxValue(100);
    bar->UpdateValue(90);
    engine::Engine::Frame();
    bar->UpdateValue(80);
    engine::Engine::Frame();
    bar->UpdateValue(70);
    engine::Engine::RunFrames(2);  // 0.015 s after the first update: nothing animated yet
    EXPECT_EQ(bar->countText->text, "100");
    engine::Engine::RunSeconds(0.2);
    // The values 90 and 80 were replaced while they waited, so text and fill must settle on the
    // last one.
    EXPECT_EQ(bar->countText->text, "70");
    EXPECT_NEAR(bar->fillImage->transform()->localScale().x, 0.7f, 1e-4);
}

// The three expected states are read in time order: right after the update, four seconds later,
// and after a hide without death. A bar at full health without flags never appears, auto-hide
// clears the bar within the four seconds, and always-show withstands both the wait and the plain
// hide.
TEST_F(CombatTest, BarShowsAndHidesByItsFlags) {
    struct Row {
        const char* name;
        bool alwaysShow, autoHide;
        float value;
        bool shownAfterUpdate, shownAfterFourSeconds, shownAfterPlainHide;
    } rows[] = {
        {"full health stays hidden", false, false, 100, false, false, false},
        {"a loss shows it for good", false, false, 50, true, true, false},
        {"auto-hide needs its flag", false, true, 50, true, false, false},
        {"always show", true, false, 100, true, true, true},
    };
    for (const auto& row : rows) {
        // A new bar for each row, since the rows differ in flags and in what has already been
        // shown.
        auto* bar = MakeColorBar(row.alwaysShow, row.autoHide);
        bar->SetMaxValue(100);
        bar->UpdateValue(row.value);
        EXPECT_EQ(bar->container->activeSelf(), row.shownAfterUpdate) << row.name;
        engine::Engine::RunSeconds(4);
        EXPECT_EQ(bar->container->activeSelf(), row.shownAfterFourSeconds) << row.name;
        bar->Hide(0, false);
        EXPECT_EQ(bar->container->activeSelf(), row.shownAfterPlainHide) << row.name;
        // The second argument marks a death and overrides the always-show flag.
        bar->Hide(0, true);
        EXPECT_FALSE(bar->container->activeSelf()) << row.name << ": death beats always-show";
        engine::DestroyImmediate(bar->gameObject());
    }
}

// Sign decides first, then crit, then type. A gain is magic coloured for magic and heal coloured
// otherwise, and a crit changes only its size, 8 to 11. A loss that crits takes the crit colour
// even when it is magic; otherwise magic has its own colour, and physic and untyped share one. The
// text drops the sign.
TEST_F(CombatTest, DamageNumberShowsKindBySignCritAndType) {
    struct Row {
        const char* name;
        int count;
        bool crit;
        DamageType type;
        const char* text;
        const char* color;
        int size;
    } rows[] = {
        {"heal", 25, false, DamageType::None, "25", CombatTemplates::kHealColor, 8},
        {"zero heal shows 1", 0, false, DamageType::None, "1", CombatTemplates::kHealColor, 8},
        {"critical heal keeps its colour", 5, true, DamageType::None, "5", CombatTemplates::kHealColor, 11},
        {"magic gain", 3, false, DamageType::Magic, "3", CombatTemplates::kMagicColor, 8},
        {"physic loss", -13, false, DamageType::Physic, "13", CombatTemplates::kPhysicColor, 8},
        {"untyped loss", -1, false, DamageType::None, "1", CombatTemplates::kPhysicColor, 8},
        {"magic loss", -7, false, DamageType::Magic, "7", CombatTemplates::kMagicColor, 8},
        {"critical loss", -40, true, DamageType::Magic, "40", CombatTemplates::kCritColor, 11},
    };
    for (const auto& row : rows) {
        auto* prefab = PrefabsManager::Instantiate(DamageView::kTemplateId);
        ASSERT_NE(prefab, nullptr);
        auto* view = prefab->GetComponent<DamageView>();
        view->StartAnimation(row.count, {1, 2, 3}, row.crit, row.type);
        EXPECT_EQ(view->countText->text, row.text) << row.name;
        auto want = *engine::Color::ParseHex(row.color);
        // A count of 0 is displayed as 1, so its colour is asked for as a gain of 1 too.
        auto got = view->ColorFor(row.count == 0 ? 1 : row.count, row.crit, row.type);
        EXPECT_EQ(got.ToBytes(), want.ToBytes()) << row.name;
        EXPECT_EQ(view->countText->fontSize, row.size) << row.name;
        // The number starts 4 to 5 units above the given point, whose y is 2. The offset may fall
        // anywhere in that span, hence bounds instead of one value.
        EXPECT_GE(view->transform()->position().y, 2 + 4.0f);
        EXPECT_LE(view->transform()->position().y, 2 + 5.0f);
    }
    engine::Engine::RunSeconds(2);
    // The search includes inactive objects, so that a number switched off on its return to the
    // pool is not skipped.
    for (auto* v : engine::Find::ObjectsOfType<DamageView>(true))
        EXPECT_TRUE(v->GetComponent<PrefabComponent>()->InPoolNow);  // every number released itself
}

// What floats is the amount of the change without its sign, not the new count. The third add meets
// the limit of 2 and leaves the count alone, yet still floats its 1. The removal that reaches 0
// hides the container.
TEST_F(CombatTest, HitProtectionFloatsEveryChange) {
    auto u = MakeUnit({.views = true});
    auto* view = u.go->GetComponentInChildren<HitProtectionView>(true);
    ASSERT_NE(view, nullptr);
    struct Step {
        int change;  // + adds, - removes
        int count;
        const char* floated;
        bool shown;
    } steps[] = {{+1, 1, "1", true}, {+1, 2, "1", true}, {+1, 2, "1", true}, {-1, 1, "1", true}, {-1, 0, "1", false}};
    for (const auto& s : steps) {
        if (s.change > 0)
            u.protection->AddHitProtection(s.change);
        else
            u.protection->RemoveHitProtection(-s.change);
        EXPECT_EQ(u.protection->CurrentCount(), s.count);
        EXPECT_EQ(view->viewContainer->activeSelf(), s.shown);
        EXPECT_EQ(view->countText->text, std::to_string(s.count));
        DamageView* last = nullptr;
        // Whichever number comes last will do, since each step expects the same text and colour.
        for (auto* v : engine::Find::ObjectsOfType<DamageView>()) last = v;
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->countText->text, s.floated);
        EXPECT_EQ(last->countText->textColor.ToBytes().b,
                  engine::Color::ParseHex(CombatTemplates::kMagicColor)->ToBytes().b);
    }
}

// A hit swaps the material within the same call, before a frame has run. The first blink runs to
// its end: five phases of 0.1 s alternate on, off, on, off, on, which makes 3 blinks.
TEST_F(CombatTest, HighlightBlinksRestartsAndNeverOutlivesDeath) {
    auto u = MakeUnit({.views = true});
    auto* highlight = u.go->GetComponent<HitHighLight>();
    auto* body = u.go->GetComponentInChildren<engine::MeshRenderer>();
    // Kept from before the first hit, as the highlight replaces the material while it blinks.
    const auto own = body->material.color;
    u.health->ChangeHealth(-1, nullptr, DamageType::None, false);
    EXPECT_EQ(body->material.name, CombatTemplates::kHighlightMaterial);
    engine::Engine::RunSeconds(1);
    EXPECT_EQ(highlight->BlinkCount(), 3);  // 0.5 s of 0.1 s phases
    EXPECT_EQ(body->material.color, own);
    u.health->ChangeHealth(-1, nullptr, DamageType::None, false);
    // After 0.25 s the second blink is already showing, so a count of 1 after the next hit proves
    // that the sequence began again instead of going on.
    engine::Engine::RunSeconds(0.25);
    u.health->ChangeHealth(-1, nullptr, DamageType::None, false);  // restarts from the start
    EXPECT_EQ(highlight->BlinkCount(), 1);
    u.health->ChangeHealth(5, nullptr, DamageType::None, false);  // healing never blinks
    EXPECT_EQ(highlight->BlinkCount(), 1);
    // The killing hit lands in the middle of a blink. The own material has to be back at once,
    // since no frame runs before the checks.
    u.health->ChangeHealth(-1000, nullptr, DamageType::None, false);
    EXPECT_FALSE(highlight->Blinking());
    EXPECT_EQ(body->material.color, own);
    EXPECT_FALSE(body->materialSwapped());
}

// The two attackers stand on different axes, so the direction of movement tells whose push worked:
// the weak one would push along z, the pusher along x.
TEST_F(CombatTest, PushedAwayFromAPushingSourceOnly) {
    auto target = MakeUnit({.pushing = true, .name = "Target"});
    auto pusher = MakeUnit({.entity = kEnemy, .side = HealthType::Enemy, .name = "Pusher"});  // pushing power 1
    auto weak = MakeUnit({.name = "Weak"});
    pusher.go->transform()->setPosition({-1, 0, 0});
    weak.go->transform()->setPosition({0, 0, -1});
    target.health->ChangeHealth(-1, weak.go, DamageType::None, false);
    engine::Engine::RunSeconds(0.6);
    EXPECT_NEAR(glm::length(target.go->transform()->position()), 0, 1e-5);
    target.health->ChangeHealth(-1, pusher.go, DamageType::None, false);
    engine::Engine::RunSeconds(0.2);
    // The first push is still under way here. The new one must take over from the current
    // position, neither adding to the old push nor jumping back to the origin.
    target.health->ChangeHealth(-1, pusher.go, DamageType::None, false);  // replaces the first push
    engine::Engine::RunSeconds(0.6);
    auto p = target.go->transform()->position();
    EXPECT_GT(p.x, 0.3f);  // the second push starts where the first was cut off
    EXPECT_LT(p.x, 0.6f);
    EXPECT_NEAR(p.y, 0, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
}

// The remaining time is not clamped: it passes zero and goes on falling after the container is
// hidden. Code that reads it must treat zero and below as finished.
TEST_F(CombatTest, CooldownCountsDownOnTheSecondTick) {
    engine::GameObject* go;
    CoolDown3DView* view;
    {
        engine::BuildScope scope;
        go = engine::GameObject::Create("Cooldown");
        view = go->AddComponent<CoolDown3DView>();
        auto* container = engine::GameObject::Create("Container", go->transform());
        view->container = container;
        view->text = container->AddComponent<engine::TextMesh>();
    }
    view->ShowTimer(2);
    EXPECT_TRUE(view->container->activeSelf());
    engine::Engine::RunSeconds(2.1);
    EXPECT_LE(view->LeftTime(), 0);
    EXPECT_FALSE(view->container->activeSelf());
    engine::Engine::RunSeconds(1.0);
    EXPECT_LT(view->LeftTime(), 0);  // the tick keeps counting down
}

// The check returns how many templates are both poolable and carry a health, and writes their ids
// to the stream. Here it must find exactly the one registered below.
TEST_F(CombatTest, CheckReportsPoolableUnitTemplates) {
    // Registrations outlive a test: this one would fail every later asset check.
    struct Forget {
        // Done in a destructor so that it also happens when a failed assertion leaves the test
        // early.
        ~Forget() { engine::Templates::Unregister("7700000000001"); }
    } forget;
    engine::Templates::Register("7700000000001", [](engine::Transform* parent) {
        auto* go = engine::GameObject::Create("PooledUnit", parent);
        auto* prefab = go->AddComponent<PrefabComponent>();
        prefab->CanPool = true;
        go->AddComponent<IDComponent>()->ID = kAlly;
        go->AddComponent<Characteristics>();
        go->AddComponent<Health>();
        return go;
    });
    std::ostringstream out;
    EXPECT_EQ(CombatTemplates::CheckPoolableHealth(out), 1);
    EXPECT_NE(out.str().find("7700000000001"), std::string::npos);
    // The damage number is poolable too, but being poolable alone must not get a template
    // reported.
    EXPECT_EQ(out.str().find(DamageView::kTemplateId), std::string::npos);
}

}  // namespace
}  // namespace qel::test
