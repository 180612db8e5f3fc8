#pragma once
// Object templates: builders registered by template id. Instantiating one builds a fresh
// tree; the template's own objects are never live.
#include "engine/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Templates {
public:
    // Builds the template's tree under `parent` and returns its root.
    using Builder = std::function<GameObject*(Transform* parent)>;
    static void Register(const std::string& id, Builder builder);
    static bool IsRegistered(const std::string& id);
    // Builders outlive resets; a test that registers a throw-away one removes it again.
    static void Unregister(const std::string& id);
    static std::vector<std::string> RegisteredIds();
    // A fresh tree from the template; nothing when the id is unknown.
    static GameObject* Instantiate(const std::string& id, Transform* parent = nullptr);
    static GameObject* Instantiate(const std::string& id, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);
};

}  // namespace engine
