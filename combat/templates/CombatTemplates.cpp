/*
 * Builds the combat objects in code and registers them as templates. Register passes through the
 * spell and unit templates, then adds the damage number and the material that the hit highlight
 * refers to by name. AddUnitViews hangs the overhead objects under a unit and links them to
 * components on the unit itself. CheckPoolableHealth walks the template registry, so it covers
 * only what was registered before it runs.
 */
#include "combat/templates/CombatTemplates.h"
#include "combat/templates/SpellTemplates.h"
#include "combat/templates/UnitTemplates.h"

#include "combat/health/Health.h"
#include "combat/views/DamageView.h"
#include "combat/views/HealthBarColor.h"
#include "combat/views/HitHighLight.h"
#include "combat/views/HitProtection.h"
#include "combat/views/HitProtectionView.h"
#include "core/pool/PrefabComponent.h"
#include "engine/World.h"
#include "engine/render/Renderers.h"

namespace qel {
namespace {

// A text that does not parse gives white instead of stopping the build.
engine::Color Hex(const char* text) { return engine::Color::ParseHex(text).value_or(engine::Color::White()); }

engine::GameObject* BuildDamageView(engine::Transform* parent) {
    auto* go = engine::GameObject::Create("DamageView", parent);
    auto* prefab = go->AddComponent<PrefabComponent>();
    // Must be the same id that Register files this builder under.
    prefab->UniqueId = DamageView::kTemplateId;
    prefab->CanPool = true;
    auto* view = go->AddComponent<DamageView>();
    view->type = ViewObjectType::Damage;
    view->healColor = Hex(CombatTemplates::kHealColor);
    view->physicDamageColor = Hex(CombatTemplates::kPhysicColor);
    view->magicDamageColor = Hex(CombatTemplates::kMagicColor);
    view->critDamageColor = Hex(CombatTemplates::kCritColor);
    auto* textGo = engine::GameObject::Create("Count", go->transform());
    auto* text = textGo->AddComponent<engine::TextMesh>();
    text->characterSize = 0.4f;
    text->fontSize = DamageView::kFontSize;
    text->richText = false;
    view->countText = text;
    return go;
}

}  // namespace

void CombatTemplates::Register() {
    SpellTemplates::Register();
    UnitTemplates::Register();
    engine::Templates::Register(DamageView::kTemplateId, &BuildDamageView);
    // Registered only when absent, so a further call leaves an existing material of that name as
    // it is.
    if (!engine::Materials::Has(kHighlightMaterial)) {
        engine::Material m;
        m.name = kHighlightMaterial;
        m.color = engine::Color(1, 0.25f, 0.2f, 1);
        m.unlit = true;
        engine::Materials::Register(m);
    }
}

// Call once per unit, after its Health and its meshes are in place: the Health gives the height,
// and nothing here looks for views added earlier, so a second call would build another bar and
// another highlight.
UnitViews CombatTemplates::AddUnitViews(engine::GameObject* unit, bool alwaysShowBar) {
    UnitViews out;
    auto* health = unit->GetComponent<Health>();
    // The views sit above the unit's top: at height 2 the bar is at 2.4 and the protection view at
    // 2.8. Without a Health the height is taken as 2.
    const float height = health ? health->UnitHeight : 2.0f;

    auto* barGo = engine::GameObject::Create("HealthBar", unit->transform());
    barGo->transform()->setLocalPosition({0, height + 0.4f, 0});
    auto* bar = barGo->AddComponent<HealthBarColor>();
    // The visible parts hang from this child, so switching it off hides the bar while the object
    // with HealthBarColor stays active.
    auto* container = engine::GameObject::Create("Container", barGo->transform());
    auto* back = container->AddComponent<engine::SpriteRenderer>();
    back->sprite = "HealthBarBack";
    back->size = {1.0f, 0.15f};
    back->tint = engine::Color(0.1f, 0.1f, 0.1f, 0.8f);
    auto* fillGo = engine::GameObject::Create("Fill", container->transform());
    auto* fill = fillGo->AddComponent<engine::SpriteRenderer>();
    fill->sprite = "HealthBarFill";
    fill->size = {1.0f, 0.12f};
    auto* countGo = engine::GameObject::Create("Count", container->transform());
    countGo->transform()->setLocalPosition({0, 0.2f, 0});
    auto* count = countGo->AddComponent<engine::TextMesh>();
    count->characterSize = 0.25f;
    bar->container = container;
    bar->fillImage = fill;
    bar->countText = count;
    bar->alwaysShow = alwaysShowBar;
    // Hidden until the unit first loses health.
    if (!alwaysShowBar) container->SetActive(false);
    out.bar = bar;

    auto* protectionGo = engine::GameObject::Create("HitProtection", unit->transform());
    protectionGo->transform()->setLocalPosition({0, height + 0.8f, 0});
    auto* protectionView = protectionGo->AddComponent<HitProtectionView>();
    auto* protectionContainer = engine::GameObject::Create("Container", protectionGo->transform());
    auto* protectionText = protectionContainer->AddComponent<engine::TextMesh>();
    protectionText->characterSize = 0.25f;
    // Only the text's container starts inactive; HitProtectionView sits on the parent object,
    // which is left active.
    protectionContainer->SetActive(false);
    protectionView->viewContainer = protectionContainer;
    protectionView->countText = protectionText;
    // A HitProtection the unit already has is kept and only gets its view set, so its other
    // settings survive and no second one is added.
    auto* protection = unit->GetComponent<HitProtection>();
    if (!protection) protection = unit->AddComponent<HitProtection>();
    protection->view = protectionView;
    out.protection = protection;
    out.protectionView = protectionView;

    auto* highlight = unit->AddComponent<HitHighLight>();
    highlight->highLightDuration = 0.5f;
    highlight->highLightMaterial = kHighlightMaterial;
    highlight->view = unit;
    // The list is taken at this moment; a mesh renderer attached to the unit after this call is
    // not in it.
    for (auto* r : unit->GetComponentsInChildren<engine::MeshRenderer>(true)) highlight->renderers.emplace_back(r);
    out.highlight = highlight;

    // The views are built for a unit without a Health as well; there is then just nothing to link
    // the bar to.
    if (health) {
        health->healthBarCanvas = bar;
    }
    return out;
}

int CombatTemplates::CheckPoolableHealth(std::ostream& out) {
    int problems = 0;
    for (const auto& id : engine::Templates::RegisteredIds()) {
        engine::GameObject* go = nullptr;
        {
            // Built without waking anything: only the shape is looked at.
            engine::BuildScope scope;
            go = engine::Templates::Instantiate(id);
            // An id that yields no object is passed over and does not count as a problem.
            if (go) {
                auto* prefab = go->GetComponent<PrefabComponent>();
                // PrefabComponent is looked for on the root only, but a Health on a child counts
                // as well, since it would be pooled along with its root.
                if (prefab && prefab->CanPool && go->GetComponentInChildren<Health>(true)) {
                    out << "template " << id << ": poolable but carries a Health (a reused unit would be dead)\n";
                    ++problems;
                }
                // Destroyed while the scope is still open, so the trial object is gone before the
                // scope ends.
                engine::DestroyImmediate(go);
            }
        }
    }
    return problems;
}

}  // namespace qel
