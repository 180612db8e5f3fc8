#pragma once
// Scene objects, components, transforms and weak handles in one include.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
