#pragma once
// TextEcho: a text that repeats another one (its string, face, size and alignment), drawn a little
// offset beneath it as its shadow, so a number written by the game stays readable over the busy
// world behind it.
//
// Lifetime: a behaviour on the shadow's object, next to its Text; hold it through Ref<TextEcho>.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace content {

class TextEcho : public engine::Behaviour {
public:
    engine::Ref<engine::Text> source;

    // After every per-frame step, so whatever was written this frame is drawn twice alike.
    void LateUpdate() override;
};

}  // namespace content
