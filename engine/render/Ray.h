#pragma once
// Moved; kept so older includes still build. Include "engine/platform/Ray.h".
#include "engine/platform/Ray.h"
