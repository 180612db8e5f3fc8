#pragma once
// Moved; kept so older includes still build. Include "engine/platform/Screen.h".
#include "engine/platform/Screen.h"
