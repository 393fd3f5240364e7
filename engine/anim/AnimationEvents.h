#pragma once
// Delivery of animation events: an event calls its named operation on every behaviour of the
// animated object that has one by that name (Behaviour::operations()). An event that nothing on
// the object takes is logged as an error. The operation may do anything a behaviour step may,
// including changing or destroying the animator that sent it.
#include <string_view>

namespace engine {

class GameObject;

// Returns whether any behaviour took it.
bool sendAnimationEvent(GameObject& object, std::string_view operation);

}  // namespace engine
