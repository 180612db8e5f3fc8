#pragma once
// The UI model: a retained tree of rectangles, graphics and controls on GameObjects,
// independent of drawing and driven headless the same way the platform drives it.
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITweens.h"
