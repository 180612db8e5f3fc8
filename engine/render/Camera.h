#pragma once
// Moved; kept so older includes still build. Include "engine/platform/Camera.h".
#include "engine/platform/Camera.h"
