#pragma once
// The user interface's face: rect layout, canvases, canvas groups, rect masks, images, texts,
// buttons, scroll bars, the snapping scroll view, pointer events and the event system with its
// Input state.
//
// Build a UI tree with RectTransform::Create under a Canvas; add one EventSystem to the world and
// feed it pointer presses, moves and releases (EventSystem::Of(world)->QueuePointerDown(...)).
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiSpace.h"
