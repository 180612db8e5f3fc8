#pragma once
// The game world's start-up: one second after the world object is created its components
// may initialise; 1.5 s later the loading window starts closing.
#include "engine/Event.h"
#include "engine/Object.h"

#include <functional>
#include <vector>

namespace qel {

class WorldManager : public engine::Component {
public:
    static constexpr int kLoadingWindowType = 2;

    static engine::Event<>& OnBeforeInitialization();
    static engine::Event<>& OnInitialization();
    static engine::Event<>& OnAfterAllInitialization();
    static engine::Event<>& OnAfterLoadingWindowInitialization();
    // True once the current world raised its initialisation events; late components
    // read it and initialise at once.
    static bool IsInitialization();
    static WorldManager* Instance();

    // The loading window belongs to the window manager, which fills this in when it starts.
    struct LoadingWindowLink {
        std::function<void()> closeWindowData;       // plays the loading window's closing sequence
        engine::Event<int>* onCloseWindow = nullptr;  // the window manager's window-closed notice
    };
    static LoadingWindowLink& LoadingWindow();

    std::vector<int> AvailableWorldPanelResources;
    const std::vector<int>& GetAvailableWorldPanelResources() const { return AvailableWorldPanelResources; }
    bool IsAvailablePanelResource(int resourceType) const;

    void Awake() override;
    void OnDestroy() override;
    void OnCloseWindow(int windowType);

private:
    void OnFirstTilesManagerInitialize();
    void UnsubscribeWindowClosed();
    engine::Event<int>* subscribedTo_ = nullptr;
};

}  // namespace qel
