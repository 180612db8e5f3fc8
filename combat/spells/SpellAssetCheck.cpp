/*
 * Walks the entity assets, looks at their spell and modifier components and writes one line per
 * broken rule to the stream. Check counts through its report lambda, so the returned number
 * matches the reports written. The cast speed and the time limit come from SpellCaster, which
 * keeps the jump rule in step with the real cast.
 */
#include "combat/spells/SpellAssetCheck.h"

#include <fmt/format.h>

#include <algorithm>

#include "combat/actions/ActionsManager.h"
#include "combat/spells/SpellCaster.h"
#include "core/data/CombatRecords.h"
#include "core/data/DataAssets.h"
#include "core/data/EntitiesDataManager.h"

namespace qel {

int SpellAssetCheck::Check(std::ostream& out) {
    int problems = 0;
    auto report = [&](const std::string& file, const std::string& text) {
        ++problems;
        out << file << ": " << text << '\n';
    };
    for (const auto& asset : LoadDataAssets(EntitiesDataManager::SCRIPTABLE_OBJECTS_PATH)) {
        if (asset.kind != DataAssetKind::Entity || !asset.entity) continue;
        for (const auto& component : asset.entity->Components) {
            if (auto spell = std::dynamic_pointer_cast<const SpellData>(component)) {
                // A negative Duration stands for an effect without end; the spell is reported
                // once, however many such effects it has.
                if (spell->DontRemoveEffectOnEnd &&
                    std::any_of(spell->Effects.begin(), spell->Effects.end(), [](const EffectData& e) { return e.Duration < 0; }))
                    report(asset.path, "SpellData: an effect without end on a spell whose effects stay after it (DontRemoveEffectOnEnd)");
                const auto& view = spell->SpellViewData;
                if (ActionsManager::IsAction(view.AnimationName)) {
                    float speed = SpellCaster::CastSpeed(view.AnimationSpeedUpPercent);
                    // The speed counts twice: a speed-up of -0.6 gives speed 0.4 and 1 / 0.16 =
                    // 6.25 s, which is reported, while -0.5 gives 4 s and passes. CastSpeed's
                    // floor of 0.1 keeps the divisor above zero.
                    float seconds = 1 / (speed * speed);
                    if (seconds >= SpellCaster::MAX_CAST_DURATION)
                        report(asset.path, fmt::format("SpellData: the jump \"{}\" lasts {:.2f} s at cast speed {:.2f}, "
                                                       "past the cast's {} s limit",
                                                       view.AnimationName, seconds, speed, SpellCaster::MAX_CAST_DURATION));
                }
            }
            auto list = std::dynamic_pointer_cast<const ModificatorsDataList>(component);
            if (!list) continue;
            for (std::size_t i = 0; i < list->Modificators.size(); ++i) {
                const auto& main = list->Modificators[i];
                for (std::size_t j = 0; j < main.Modificators.size(); ++j) {
                    const auto& m = main.Modificators[j];
                    const std::string where = fmt::format("ModificatorsDataList.Modificators[{}].Modificators[{}]", i, j);
                    if (m.Type == ModificatorType::FullEffect) {
                        // The ids sit on different levels: a FullEffect modifier must leave its
                        // own UniqueId empty and have its effects named, while an effect value or
                        // duration modifier needs its own UniqueId.
                        if (!m.UniqueId.empty()) report(asset.path, where + ": a FullEffect modifier carries no UniqueId");
                        if (m.Effects.empty()) report(asset.path, where + ": a FullEffect modifier lists no effect");
                        // One modifier can add several problems here, one for each effect with an
                        // empty id.
                        for (const auto& e : m.Effects)
                            if (e.UniqueEffectId.empty())
                                report(asset.path, where + ": every effect of a FullEffect modifier needs a UniqueEffectId");
                    } else if (m.Type == ModificatorType::EffectDataValue || m.Type == ModificatorType::EffectDataDuration) {
                        if (m.UniqueId.empty()) report(asset.path, where + ": an effect modifier needs the UniqueId of its effect");
                    }
                }
            }
        }
    }
    return problems;
}

}  // namespace qel
