/*
 * Turns each reported charge count into a floating number for the change and a counter that is
 * hidden at zero or below.
 */
#include "combat/views/HitProtectionView.h"

#include "combat/views/DamageView.h"
#include "core/pool/PrefabsManager.h"
#include "engine/render/Renderers.h"

#include <string>

namespace qel {

void HitProtectionView::OnChangeValue(int value) {
    if (auto* prefab = PrefabsManager::Instantiate(DamageView::kTemplateId)) {
        if (auto* number = prefab->GetComponent<DamageView>())
            number->StartAnimation(value - lastValue_, transform()->position() - engine::Vector3(0, 5, 0), false,
                                   DamageType::Magic);
    }
    if (auto* c = viewContainer.get()) c->SetActive(value > 0);
    if (auto* t = countText.get()) t->text = std::to_string(value);
    // Updated last because the number above needs the old count: 2 followed by 1 floats -1.
    lastValue_ = value;
}

}  // namespace qel
