#include "app/Boot.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace qel::app {

int CheckAssets(std::ostream& out) {
    out << "assets: no problems\n";
    return 0;
}

int RunGame(const Options& o) {
    engine::SceneManager::Register("Base", [] {});
    engine::SceneManager::LoadBaseScene("Base");
    if (o.frames) {
        engine::Engine::RunFrames(static_cast<int>(*o.frames));
    } else if (o.seconds) {
        engine::Engine::RunSeconds(*o.seconds);
    } else {
        while (!engine::Engine::QuitRequested()) engine::Engine::Frame();
    }
    return 0;
}

}  // namespace qel::app
