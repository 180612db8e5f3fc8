/*
 * Defines combat data as plain structs, each paired with a Boost.Describe list that lets generic
 * code walk the fields by name. A new or renamed member must be changed in both places: one left
 * out of the list still compiles but stays invisible to reflection. Spells hold their effects,
 * zone, view and sounds by value, and spell modifiers can carry whole effects of their own. Extra
 * records hang off an effect through shared pointers, so copies of an effect share them. Where a
 * field has the same name as its type, the type is written with ::qel::, because the member hides
 * it inside the struct.
 */
#pragma once
// Combat records that live in the entity data: characteristics, effects, spells and
// spell modifiers. Their behaviour belongs to the combat model; only the shapes are here.
#include <boost/describe.hpp>

#include <memory>
#include <string>
#include <vector>

#include "core/data/DataTypes.h"
#include "core/data/RecordCodec.h"

namespace qel {

enum class DamageType : int { None = 0, Magic = 1, Physic = 2 };
// The enumerators are repeated by hand; one missing here still compiles, but a lookup by name
// through Boost.Describe will not find it.
BOOST_DESCRIBE_ENUM(DamageType, None, Magic, Physic)

enum class HealthType : int { None = 0, Ally = 1, Enemy = 2, Neutral = 3, All = 4 };
// The values are not bit flags: Ally | Enemy would give 3, which is Neutral. All is a separate
// value and has to be tested for by itself.
BOOST_DESCRIBE_ENUM(HealthType, None, Ally, Enemy, Neutral, All)

enum class CharacteristicDebuffPercentBehaviour : int { RemainingPercent = 0, MaxPercent = 1 };
BOOST_DESCRIBE_ENUM(CharacteristicDebuffPercentBehaviour, RemainingPercent, MaxPercent)

// --- characteristics ---

struct CharacteristicBoostValue : IEComponentData {
    // A static constant outside the describe list, so a walk over the fields does not meet it.
    static constexpr const char* ENTITIES_PATH = "Data/Entities/Characteristic";
    int CharacteristicID = 0;
    float Value = 0;
    float PercentValue = 0;  // a fraction: 0.2 is plus 20 %
    // A defaulted operator== would be deleted here, because the IEComponentData base has none. A
    // new field must therefore be added by hand. The floats compare exactly, so two sums reached
    // in a different order may count as unequal.
    bool operator==(const CharacteristicBoostValue& o) const {
        return CharacteristicID == o.CharacteristicID && Value == o.Value && PercentValue == o.PercentValue;
    }
};
// The empty base list leaves out IEComponentData, which has no fields, so a field walk loses
// nothing.
BOOST_DESCRIBE_STRUCT(CharacteristicBoostValue, (), (CharacteristicID, Value, PercentValue))

struct CharacteristicBoostList : IEComponentData {
    // Makes IsClassRecord true, so readers share the stored list instead of getting a copy. Sum
    // boosts into a separate list, since AddBoost on a shared one changes it for every holder.
    static constexpr bool ClassRecord = true;
    // AddBoost on {id 7, 10, 0.25} with {id 7, 5, 0.5} leaves one entry {id 7, 15, 0.75}. The
    // vector is public, so it can also be filled with repeated ids; AddBoost then adds to the
    // first match only.
    std::vector<CharacteristicBoostValue> Boosts;
    // Sums into an existing entry of the same id, else appends.
    void AddBoost(const CharacteristicBoostValue& boost);
};
BOOST_DESCRIBE_STRUCT(CharacteristicBoostList, (), (Boosts))

struct CharacteristicInfo : IEComponentData {
    bool IsPercent = false;
    bool RoundedOnly = false;
    float MinimumValue = 0;
    float MaximumValue = 0;  // 0 = no upper limit
    ::qel::CharacteristicDebuffPercentBehaviour CharacteristicDebuffPercentBehaviour =
        ::qel::CharacteristicDebuffPercentBehaviour::RemainingPercent;
};
BOOST_DESCRIBE_STRUCT(CharacteristicInfo, (),
                      (IsPercent, RoundedOnly, MinimumValue, MaximumValue, CharacteristicDebuffPercentBehaviour))

// --- effects ---

enum class EffectType : int {
    // There is no None here: 0 is Damage, so a default-built EffectData is a damage effect with
    // Value 0.
    Damage = 0, Heal = 1, ManaRestore = 2, CharacteristicChange = 3, Summon = 4, Vampirism = 5,
    Shield = 6, CastSpell = 7, Earthquake = 8, Push = 9, Protection = 10
};
BOOST_DESCRIBE_ENUM(EffectType, Damage, Heal, ManaRestore, CharacteristicChange, Summon, Vampirism, Shield,
                    CastSpell, Earthquake, Push, Protection)

enum class StackingType : int {
    UpdateAllEffect = 0, AddValue = 1, UpdateValue = 2, AddDuration = 3, UpdateDuration = 4, AddAllValues = 5
};
BOOST_DESCRIBE_ENUM(StackingType, UpdateAllEffect, AddValue, UpdateValue, AddDuration, UpdateDuration, AddAllValues)

struct EffectData {
    static constexpr const char* ENTITIES_PATH = "Data/Entities/Summon";
    EffectType Type = EffectType::Damage;
    ::qel::DamageType DamageType = ::qel::DamageType::None;
    float Duration = 0;  // 0 instant, < 0 until removed, > 0 timed
    // Boost.Describe takes the field's name from the identifier, so respelling it also changes the
    // name reflection reports.
    bool SkipTickOnAply = false;
    std::string ParticleEffect;  // object template id
    bool IgnorePower = false;
    float Value = 0;
    float AdditionalValue = 0;
    bool IsPercent = false;
    ::qel::StackingType StackingType = ::qel::StackingType::UpdateAllEffect;
    int MaxStackCount = 0;
    int SpawnObjectID = 0;
    std::string UniqueEffectId;
    // Copying an EffectData copies these pointers, not the records behind them. To vary one for a
    // single copy, put a new object in that slot instead of writing through the pointer.
    std::vector<std::shared_ptr<IEComponentData>> AdditionalComponents;

    // The first record of type T among AdditionalComponents; none when there is none.
    template <class T>
    std::shared_ptr<const T> GetComponent() const {
        // Tries the entries in list order, so the order decides between two matches. A null entry
        // casts to null and is passed over. The cast also accepts types derived from T. The result
        // shares ownership, so it stays valid after the list changes.
        for (const auto& c : AdditionalComponents)
            if (auto t = std::dynamic_pointer_cast<const T>(c)) return t;
        return nullptr;
    }
};
BOOST_DESCRIBE_STRUCT(EffectData, (),
                      (Type, DamageType, Duration, SkipTickOnAply, ParticleEffect, IgnorePower, Value,
                       AdditionalValue, IsPercent, StackingType, MaxStackCount, SpawnObjectID, UniqueEffectId,
                       AdditionalComponents))

// Set by the caster for one delivery: above 0 it scales damage and drain amounts (the later
// targets of a bouncing projectile); 0 leaves them as they are.
struct InGameAdditionalEffectData {
    // The struct has no IEComponentData base, so it cannot be stored in AdditionalComponents and
    // has to travel separately.
    float EffectPowerPercent = 0;
};
BOOST_DESCRIBE_STRUCT(InGameAdditionalEffectData, (), (EffectPowerPercent))

// --- spells ---

enum class SpellAttackType : int {
    None = 0, Single = 1, MultiTarget = 2, Bounce = 3, TargetSplash = 4, Splash = 5, Aura = 6, Zone = 7
};
BOOST_DESCRIBE_ENUM(SpellAttackType, None, Single, MultiTarget, Bounce, TargetSplash, Splash, Aura, Zone)

enum class SpellZoneType : int { Circle = 0, Cone = 1, Line = 2 };
BOOST_DESCRIBE_ENUM(SpellZoneType, Circle, Cone, Line)

enum class SpellZonePosition : int { TargetPosition = 0, RandomPosition = 1, CasterPosition = 2 };
BOOST_DESCRIBE_ENUM(SpellZonePosition, TargetPosition, RandomPosition, CasterPosition)

enum class ZoneActivationType : int { Animation = 0, Throw = 1, ActionLogic = 2 };
BOOST_DESCRIBE_ENUM(ZoneActivationType, Animation, Throw, ActionLogic)

enum class AuraCancelType : int { Passive = 0, Active = 1 };
BOOST_DESCRIBE_ENUM(AuraCancelType, Passive, Active)

struct SpellZoneData {
    SpellZoneType ZoneType = SpellZoneType::Circle;
    float RadiusOrRange = 0;
    float Width = 0;
    float Angle = 0;
    bool OneHitPerTarget = false;
    // The raw setting; GetSpellZonePosition gives the position that applies, since a cone
    // overrides it.
    SpellZonePosition ZonePosition = SpellZonePosition::TargetPosition;
    bool ParentToCaster = false;
    // Counts for cones only; read it through BlockRotateProperty, which answers false for a circle
    // or a line even when this is set.
    bool BlockRotate = false;
    ZoneActivationType ActivationType = ZoneActivationType::Animation;
    float ActivationDelay = 0;

    // A cone always sits at its caster.
    SpellZonePosition GetSpellZonePosition() const {
        // A Cone with ZonePosition RandomPosition answers CasterPosition, while a Circle with the
        // same setting answers RandomPosition.
        return ZoneType == SpellZoneType::Cone ? SpellZonePosition::CasterPosition : ZonePosition;
    }
    bool BlockRotateProperty() const { return ZoneType == SpellZoneType::Cone && BlockRotate; }
};
BOOST_DESCRIBE_STRUCT(SpellZoneData, (),
                      (ZoneType, RadiusOrRange, Width, Angle, OneHitPerTarget, ZonePosition, ParentToCaster,
                       BlockRotate, ActivationType, ActivationDelay))

// Every field but the two flags names an object template.
struct SpellViewData {
    // A plain number, as is AnimationSpeedUpPercent; neither holds a name.
    float ProjectileSpeed = 0;
    std::string AnimationName;
    bool IgnoreLookAtTarget = false;
    float AnimationSpeedUpPercent = 0;
    std::string StartAnimationCastPointSpellEffect;
    std::string StartCastPointSpellEffect;
    std::string StartSpellEffect;
    std::string StartAnimationEffect;
    std::string SpellEffect;
    std::string HitEffect;
    bool NeedParentHitEffect = false;
    std::string AuraEffect;
    std::string ZoneEffect;
    bool IgnoreZoneScaleByRadius = false;
    std::string DirectedProjectile;
};
BOOST_DESCRIBE_STRUCT(SpellViewData, (),
                      (ProjectileSpeed, AnimationName, IgnoreLookAtTarget, AnimationSpeedUpPercent,
                       StartAnimationCastPointSpellEffect, StartCastPointSpellEffect, StartSpellEffect,
                       StartAnimationEffect, SpellEffect, HitEffect, NeedParentHitEffect, AuraEffect, ZoneEffect,
                       IgnoreZoneScaleByRadius, DirectedProjectile))

// Sound names; empty = no sound.
struct SpellSoundData {
    std::string OnAnimationStart;
    std::string OnCast;
    std::string OnHit;
    std::string OnZoneCreate;
};
BOOST_DESCRIBE_STRUCT(SpellSoundData, (), (OnAnimationStart, OnCast, OnHit, OnZoneCreate))

struct SpellData : IEComponentData {
    // Without a ClassRecord constant this is a value record, copied when read. The plain fields
    // and the Effects list of that copy may be changed freely, but the AdditionalComponents inside
    // each effect still point to the stored objects.
    SpellAttackType AttackType = SpellAttackType::None;
    bool CastOnlyIfHasTarget = false;
    bool AutoTarget = false;
    int PierceCount = 0;
    bool OneHitPerTarget = false;
    bool PositionPrediction = false;
    // A whole number, unlike the float Angle in SpellZoneData; the two are separate settings, as
    // are the two OneHitPerTarget flags.
    int Angle = 0;
    float ProjectileLifeTime = 0;
    float AdditionalProjectileSizeMultiplier = 0;
    float ProjectileRotationSpeed = 0;
    bool ProjectileStartRandomRotation = false;
    ::qel::SpellZoneData SpellZoneData;
    HealthType Target = HealthType::None;
    bool IgnoreCasterTarget = false;
    float Cooldown = 0;
    float RadiusToTarget = 0;
    float MinRadiusToTarget = 0;
    float ManaCostUse = 0;
    float ManaCostPerTick = 0;
    float Duration = 0;
    float EffectPeriod = 0;
    bool DontRemoveEffectOnEnd = false;
    ::qel::AuraCancelType AuraCancelType = ::qel::AuraCancelType::Passive;
    float SecondRadius = 0;
    int TargetsCount = 0;
    float AdditionalTargetsEffectPower = 0;
    // A copy owns its own list, so changing a copy never reaches the stored spell.
    std::vector<EffectData> Effects;
    bool NeedStopToUse = false;
    ::qel::SpellViewData SpellViewData;
    ::qel::SpellSoundData SpellSoundData;
};
BOOST_DESCRIBE_STRUCT(SpellData, (),
                      (AttackType, CastOnlyIfHasTarget, AutoTarget, PierceCount, OneHitPerTarget, PositionPrediction,
                       Angle, ProjectileLifeTime, AdditionalProjectileSizeMultiplier, ProjectileRotationSpeed,
                       ProjectileStartRandomRotation, SpellZoneData, Target, IgnoreCasterTarget, Cooldown,
                       RadiusToTarget, MinRadiusToTarget, ManaCostUse, ManaCostPerTick, Duration, EffectPeriod,
                       DontRemoveEffectOnEnd, AuraCancelType, SecondRadius, TargetsCount,
                       AdditionalTargetsEffectPower, Effects, NeedStopToUse, SpellViewData, SpellSoundData))

struct ViewEffectData : IEComponentData {
    std::string go;  // object template id
    float Speed = 0;
};
BOOST_DESCRIBE_STRUCT(ViewEffectData, (), (go, Speed))

// --- spell modifiers ---

enum class ModificatorType : int {
    None = 0, SpellDataDuration = 1, SpellDataAttackType = 2, SpellDataTargetsCount = 3, SpellDataCooldown = 4,
    EffectDataValue = 5, EffectDataDuration = 6, FullEffect = 7, SpellDataSecondRadius = 8, SpellZoneRadius = 9
};
BOOST_DESCRIBE_ENUM(ModificatorType, None, SpellDataDuration, SpellDataAttackType, SpellDataTargetsCount,
                    SpellDataCooldown, EffectDataValue, EffectDataDuration, FullEffect, SpellDataSecondRadius,
                    SpellZoneRadius)

enum class ReplaceType : int { None = 0, HigherValue = 1, LowerValue = 2 };
BOOST_DESCRIBE_ENUM(ReplaceType, None, HigherValue, LowerValue)

struct ModificatorData {
    ModificatorType Type = ModificatorType::None;
    // One float serves every modifier type, though the spell fields differ: TargetsCount is an int
    // and AttackType an enum, so such values need a conversion. Whole numbers of that size are
    // exact in a float.
    float Value = 0;
    bool IsPercent = false;
    bool Replace = false;
    ReplaceType ReplaceResolveType = ReplaceType::None;
    std::string UniqueId;
    std::vector<EffectData> Effects;
};
BOOST_DESCRIBE_STRUCT(ModificatorData, (), (Type, Value, IsPercent, Replace, ReplaceResolveType, UniqueId, Effects))

struct ModificatorMainData {
    // The list is a plain vector, so nothing here stops two entries from naming the same spell.
    int SpellId = 0;
    std::vector<ModificatorData> Modificators;
    std::string Description;
};
BOOST_DESCRIBE_STRUCT(ModificatorMainData, (), (SpellId, Modificators, Description))

struct ModificatorsDataList : IEComponentData {
    // Two levels share this name: Modificators[i] is the entry for one spell, and
    // Modificators[i].Modificators[j] is a single change to it.
    std::vector<ModificatorMainData> Modificators;
};
BOOST_DESCRIBE_STRUCT(ModificatorsDataList, (), (Modificators))

}  // namespace qel
