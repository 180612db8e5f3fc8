/*
 * Maps template ids to builder functions and turns an id into a new object tree. Both Instantiate
 * overloads end in InstantiateTemplate, which looks the builder up, runs it inside a BuildScope,
 * places the root if a pose was given and returns the root, or null when there is no live root to
 * return.
 */
#include "engine/Templates.h"

#include "engine/BuildScope.h"
#include "engine/Log.h"
#include "engine/detail/Guarded.h"

#include <map>

namespace engine {
namespace {

// Registered once per process; resets keep them.
std::map<std::string, Templates::Builder>& Builders() {
    static std::map<std::string, Templates::Builder> b;
    return b;
}

GameObject* InstantiateTemplate(const std::string& id, Transform* parent, const Vector3* position,
                                const Quaternion* rotation) {
    auto it = Builders().find(id);
    if (it == Builders().end()) {
        Log::Error("No template with id {}", id);
        return nullptr;
    }
    // A copy, so the function being run stays intact even if the builder replaces or unregisters
    // its own id.
    auto builder = it->second;
    GameObject* root = nullptr;
    {
        BuildScope scope;
        // If the builder throws, the assignment does not happen and root stays null.
        detail::Guarded("Template builder", [&] { root = builder(parent); });
        // Placed before the scope closes, so activation held back by the scope already sees the
        // final pose.
        if (root && position) {
            root->transform()->setPosition(*position);
            root->transform()->setRotation(*rotation);
        }
    }
    return root && root->alive() ? root : nullptr;
}

}  // namespace

void Templates::Register(const std::string& id, Builder b) { Builders()[id] = std::move(b); }
bool Templates::IsRegistered(const std::string& id) { return Builders().count(id) > 0; }
void Templates::Unregister(const std::string& id) { Builders().erase(id); }
std::vector<std::string> Templates::RegisteredIds() {
    std::vector<std::string> out;
    for (auto& [n, b] : Builders()) out.push_back(n);
    return out;
}
GameObject* Templates::Instantiate(const std::string& id, Transform* parent) {
    return InstantiateTemplate(id, parent, nullptr, nullptr);
}
GameObject* Templates::Instantiate(const std::string& id, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) {
    return InstantiateTemplate(id, parent, &position, &rotation);
}

}  // namespace engine
