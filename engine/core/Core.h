#pragma once
// The engine core's face: objects, behaviours, references, templates, the world and its frame,
// timed routines, time, random and the log.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"
