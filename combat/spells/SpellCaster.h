#pragma once
// The component through which a unit casts. It refuses a cast on cooldown, one the source
// cannot pay for or one without a usable target; plays the cast animation through the
// unit's animator holder and delivers on the clip's "Hit"; delivers through the strategy of
// the spell's attack type; keeps the cooldowns (optionally saved). At most one animated cast
// is pending, and none lasts more than 5 s.
//
// StartCastSpellWithAnimation answers false when nothing is pending and nothing was
// delivered. True with an animation means OnStartAnimation was raised and OnEndAnimation
// will follow; true for a spell without animation means it was delivered already, and no
// animation event comes.
#include "combat/health/SourceData.h"
#include "combat/spells/SpellCast.h"
#include "core/data/CombatRecords.h"
#include "engine/Event.h"
#include "engine/Object.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qel {

class AnimatorHolder;
class AuraHolder;
class BattleUnitBase;
class Health;
class Mana;
class SpellCasterBase;
class SpellRegistryObjects;
class SpellTarget;
class TriggerHolder;

class SpellCaster : public engine::Component {
public:
    static constexpr const char* ACTION_PARAMETER_NAME = "IsAction";
    static constexpr float MAX_CAST_DURATION = 5.0f;
    static constexpr int COOLDOWN_REDUCTION_ID = 167;
    static constexpr const char* DEFAULT_CAST_TRIGGER = "SkillCast";
    static constexpr const char* REPLACABLE_CAST_TRIGGER = "ReplacableSkill";
    static constexpr const char* ANIMATION_FROM_REPLACE = "DefaultSkillAnimation";
    static constexpr const char* CAST_SPEED_NAME = "CastSpeed";

    engine::Event<int> OnEndCooldown;
    engine::Event<int> OnCastSpell;
    engine::Event<> OnStartAnimation;
    engine::Event<> OnEndAnimation;

    // Set on the template.
    engine::Ref<engine::GameObject> spellStartTransform;
    engine::Ref<::qel::AuraHolder> auraHolder;  // else found beside the caster when created
    engine::Ref<::qel::SpellRegistryObjects> SpellRegistryObjects;
    std::string saveKey;  // empty: cooldowns are not saved

    bool StartCastSpellWithAnimation(int spellId, const SourceData& sourceData, std::shared_ptr<SpellTarget> target,
                                     bool ignoreCooldown, bool ignoreMana, bool isAuraTick);
    // True when the spell was delivered.
    bool CastSpell(int spellId, const SourceData& sourceData, std::shared_ptr<SpellTarget> target,
                   bool ignoreCooldown, bool ignoreMana, bool isAuraTick);
    void StopCasting();

    float GetLeftCoolDownTime(int spellId) const;
    void AddCoolDown(int spellId, const SpellData& spellData);
    void RemoveAllCooldowns();
    const std::vector<int>& CoolDownIds() const { return coolDownIds_; }
    const std::vector<float>& CoolDowns() const { return coolDowns_; }

    static int ManaCost(const SpellData& spellData, bool isAuraTick);
    static bool IsEnoughMana(float manaCount, Mana* mana);
    static bool TrySpendMana(float manaCount, Mana* mana);
    static bool CanUseThisTarget(const SpellTarget* target, const SpellData& spellData);
    static float CastSpeed(float animationSpeedUpPercent);
    // The strategy of an attack type; none for Splash.
    static SpellCasterBase* Strategy(SpellAttackType type);

    std::any GetAdditionalData(int spellId) const;
    void RemoveEffectOrAuraBySourceId(const std::string& sourceId);
    void OnTargetMissing() {}
    void PlaySpellSound(const std::string& soundName);

    // The start point of projectiles and start views: the set one, else the caster's object.
    engine::Transform* SpellStartTransform() const;
    ::qel::TriggerHolder* TriggerHolder() const { return triggerHolder_.get(); }
    Health* CasterHealth() const { return casterHealth_.get(); }
    SpellCast* CurrentSpellCast() const { return currentSpellCast_.get(); }
    bool WaitingForState() const { return waitForState_; }

    void Save();
    void Load();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<SpellTarget> ChooseTarget(const SpellData& spellData);
    std::vector<TargetPair> Candidates(const SpellData& spellData);
    void SpellCastAction();
    void CastCurrentSpellCast();
    void AfterCastAction();
    void OnAnimationEvent(const std::string& eventName);
    void SubscribeHandler();
    void OnCasterDeath(Health* health);
    void MakeView(const std::string& templateId, engine::Transform* parent, const engine::Vector3* position);

    std::vector<int> coolDownIds_;
    std::vector<float> coolDowns_;
    engine::Ref<Health> casterHealth_;
    engine::Ref<AnimatorHolder> animatorHolder_;
    engine::Ref<::qel::TriggerHolder> triggerHolder_;
    engine::Ref<BattleUnitBase> battleUnitBase_;
    std::unique_ptr<SpellCast> currentSpellCast_;
    // The record as read when the pending cast was made; the start step uses it.
    std::optional<SpellData> pendingSpellData_;
    bool waitForState_ = false;
    bool saveHooked_ = false;
};

}  // namespace qel
