#pragma once
// What a personage ability needs of a unit it may aim at: a highlight to show the choice.
namespace qel {

class IAbilityTarget {
public:
    virtual ~IAbilityTarget() = default;
    virtual bool IsHighlighted() const = 0;
    virtual void SetIsHighlighted(bool value) = 0;
    virtual void AbilityHighlight(bool isHighlight) = 0;
};

}  // namespace qel
