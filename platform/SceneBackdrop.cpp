/*
 * Fits the picture's target to a key and remembers both key and outcome.
 */
#include "platform/SceneBackdrop.h"

namespace platform {

GlRenderTarget* SceneBackdrop::Prepare(const Key& key, bool canDrawFloat) {
    kept_ = target_.Ensure(key.layout, canDrawFloat);
    key_ = key;
    return kept_ ? &target_ : nullptr;
}

}  // namespace platform
