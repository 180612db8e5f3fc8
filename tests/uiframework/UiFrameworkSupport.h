#pragma once
// Small scenes for the window framework: windows on a canvas, each with its fader.
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "support/Fresh.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/windows/WindowBase.h"

#include <string>
#include <vector>

namespace qel::test {

// A panel whose group starts hidden, as the scene leaves windows.
inline engine::GameObject* HiddenPanel(const std::string& name, engine::Transform* parent = nullptr,
                                       float alpha = 0) {
    auto* go = engine::CreateUIObject(name, parent);
    auto* group = go->AddComponent<engine::CanvasGroup>();
    group->alpha = alpha;
    group->setInteractable(alpha > 0);
    group->blocksRaycasts = alpha > 0;
    go->AddComponent<ShowableComponent>();
    return go;
}

template <class T>
T* AddWindow(const std::string& name, engine::Transform* parent = nullptr) {
    engine::BuildScope scope;
    return HiddenPanel(name, parent)->AddComponent<T>();
}

inline void Seconds(double s) { engine::Engine::RunSeconds(s); }

}  // namespace qel::test
