#pragma once
// Base of the overhead view objects (damage numbers, tips) of the older view pool.
#include "engine/Object.h"

namespace qel {

enum class ViewObjectType : int { None = 0, Resource = 1, Damage = 2, Tip = 3 };

class ViewPoolObject : public engine::Component {
public:
    ::qel::ViewObjectType type = ::qel::ViewObjectType::None;  // set on the template

    ::qel::ViewObjectType ViewObjectType() const { return type; }

    virtual void ResetComponent() {}
    virtual void StartAnimation() {}
};

}  // namespace qel
