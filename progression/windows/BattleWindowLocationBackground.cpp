/*
 * Fills the lobby's picture of one location from its view record. One call to UpdateItem sets the
 * title, the colours and the images, then places the two figures. Image references the scene
 * leaves unset are skipped, so a partly wired scene still shows the rest.
 */
#include "progression/windows/BattleWindowLocationBackground.h"

#include "core/data/EntitiesDataManager.h"
#include "core/locale/LocalesManager.h"
#include "ui/styles/WindowColors.h"

#include <fmt/format.h>

namespace qel {
namespace {
void SetColor(const engine::Ref<engine::Image>& image, const Color32& c) {
    if (auto* i = image.get()) i->color = ToEngineColor(c);
}
void SetSprite(const engine::Ref<engine::Image>& image, const std::string& sprite) {
    if (auto* i = image.get()) i->sprite = sprite;
}
// A figure shows exactly when it has a picture, at the place the location gives it.
void Place(const engine::Ref<engine::Image>& image, const std::string& sprite, const Vector3& pos) {
    // The sprite is written even when empty, so a figure from the previous location cannot linger
    // under a later activation.
    auto* i = image.get();
    if (!i) return;
    i->sprite = sprite;
    i->transform()->setLocalPosition({pos.x, pos.y, pos.z});
    i->gameObject()->SetActive(!sprite.empty());
}
}  // namespace

void BattleWindowLocationBackground::UpdateItem(int id) {
    const auto view = EntitiesDataManager::GetComponent<LocationViewDataComponent>(id);
    // Number 3 with the name Forest gives "3. Forest"; an entity with no localized name keeps just
    // the number and dot.
    if (auto* t = titleText.get())
        t->text = fmt::format(kTitleFormat, view.Number, LocalesManager::LocaleNameEntity(id).value_or(""));
    SetColor(bgColorImage, view.BgColor);
    SetColor(gradientImage, view.GradientColor);
    SetColor(glowImage, view.GlowColor);
    SetSprite(bgImage, view.BgImage);
    SetSprite(bottomImage, view.BottomImage);
    SetSprite(iconImage, view.IconImage);
    // A location without a bottom picture gets a fully transparent image instead of a blank white
    // rectangle; the object itself stays active.
    if (auto* i = bottomImage.get()) i->color = view.BottomImage.empty() ? engine::Color(1, 1, 1, 0) : engine::Color::White();
    Place(enemyImage, view.EnemyImage, view.EnemyPos);
    Place(additionalImage, view.AdditionalImage, view.AdditionalPos);
}

}  // namespace qel
