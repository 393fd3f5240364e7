#pragma once
// The platform layer's face for the app: the window (input, drawing, screenshots), frame
// statistics, the haptic device and the sound device. Everything here needs SDL; nothing in engine/
// or game/ may include it.
#include "platform/FrameStats.h"
#include "platform/GameWindow.h"
#include "platform/SdlAudioBackend.h"
#include "platform/SdlHapticDevice.h"
#include "platform/WindowOptions.h"
