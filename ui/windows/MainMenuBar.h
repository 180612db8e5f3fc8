#pragma once
// A bar of the main menu (the tab bar, the wallet bar) that the window manager shows and
// hides with its windows; it finds every bar in the scene when it starts.
#include "engine/Object.h"

namespace qel {

class MainMenuBar : public engine::Component {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // The wallet counts changed; bars without counts ignore it.
    virtual void UpdateResources() {}
};

}  // namespace qel
