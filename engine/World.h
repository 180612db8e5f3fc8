#pragma once
// The world in one include: objects and components, scenes and templates, finding objects,
// routines, timed calls and the frame loop.
#include "engine/BuildScope.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Find.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Timers.h"
