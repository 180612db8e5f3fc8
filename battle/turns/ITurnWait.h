#pragma once
// What takes turns: told when its turn begins and ends.
namespace engine {
class GameObject;
}

namespace qel {

class ITurnWait {
public:
    virtual ~ITurnWait() = default;
    virtual engine::GameObject* GetSceneObject() const = 0;
    virtual void OnMyTurn() = 0;
    virtual void OnEndTurn() = 0;
};

}  // namespace qel
