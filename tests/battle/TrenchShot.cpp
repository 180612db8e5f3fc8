// Draws the trench test level in a real window shortly after its charge goes off and
// writes the frame as PNG: scripts/screenshot-check.sh runs it under a virtual display.
// Usage: qel_trench_shot --screenshot FILE [--seconds S]  (S: seconds after the blast)
#include "battle/explosions/Explosion.h"
#include "battle/scenes/TrenchTestLevel.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Platform.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    std::string png;
    double seconds = 0.4;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--screenshot" && i + 1 < argc) {
            png = argv[++i];
        } else if (a == "--seconds" && i + 1 < argc) {
            seconds = std::stod(argv[++i]);
        } else {
            std::cerr << "usage: qel_trench_shot --screenshot FILE [--seconds S]\n";
            return 2;
        }
    }
    if (png.empty() || !engine::Platform::Open(540, 960, "Qel trench", false)) {
        std::cerr << "qel_trench_shot: needs --screenshot and a display\n";
        return 1;
    }
    engine::Audio::Init(false);
    qel::TrenchTestLevel::Register();
    engine::SceneManager::LoadSceneAsync(qel::TrenchTestLevel::kSceneName);
    engine::Engine::RunFrames(10);
    if (auto* charge = qel::TrenchTestLevel::Charge()) charge->Explode();
    engine::Engine::RunSeconds(seconds);
    const bool ok = engine::Platform::SaveScreenshot(png);
    engine::Engine::ResetAll();
    engine::Audio::Shutdown();
    engine::Platform::Close();
    return ok ? 0 : 1;
}
