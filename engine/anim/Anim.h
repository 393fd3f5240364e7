#pragma once
// The animation module's face: clips with curves and events, controllers (state machines) and the
// animators that run them, and the legacy clip player. Both players are advanced in step 6 of the
// frame by the world's animation system; see Animator.h and LegacyAnimation.h for what may be
// held across frames.
//
//   auto pop = std::make_shared<AnimationClip>("Pop");
//   pop->curve("Panel", "localScale.x", {{0, 1}, {0.2, 1.2}, {0.4, 1}}).event(0.4, "markAnimEnd");
//   auto controller = std::make_shared<AnimatorController>();
//   controller->parameter("spawn", ParameterType::Trigger);
//   controller->state("Idle", nullptr);
//   controller->state("Pop", pop);
//   controller->anyStateTransition("Pop").onTrigger("spawn");
//   controller->transition("Pop", "Idle").exitAt(1);
//   object.AddComponent<Animator>(controller);
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/LegacyAnimation.h"
