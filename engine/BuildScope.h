#pragma once
// While a scope is open, new objects and components wait with awake and enable until it
// closes, so builders can set fields first (as the original editor's values were).
namespace engine {

class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
