#pragma once
#include "app/Runner.h"

#include <ostream>

namespace qel::app {

// Loads every asset, scene and template and reports problems; 1 on any.
int CheckAssets(std::ostream& out);
// Starts the game and runs it until the frame or time limit, or until it quits.
int RunGame(const Options& options);

}  // namespace qel::app
