#pragma once
// Moved; kept so older includes still build. Include "engine/Rect.h".
#include "engine/Rect.h"
