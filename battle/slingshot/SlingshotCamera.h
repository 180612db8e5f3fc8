#pragma once
// The camera the slingshot aims and draws through: the battle's main camera.
#include "engine/platform/Camera.h"

namespace qel {

inline engine::Camera* SlingshotCamera() { return engine::Camera::main(); }

}  // namespace qel
