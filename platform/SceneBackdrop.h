#pragma once
// SceneBackdrop: one camera pass's picture of the settled scenery alone (its clear and the still
// renderers, colour and depth), kept between frames. While neither the view nor the scenery
// changes, a frame copies it in place of drawing tens of thousands of still triangles again, and
// draws only what moves over it: the same pixels, as the still renderers are drawn first anyway.
// The renderer copies it under the pass's damage: as images where the context can, else with its
// own program inside the pass's scissor.
// The key holds everything the picture depends on. Needs a current GL context for its whole life.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/GlRenderTarget.h"
#include "platform/SceneLighting.h"

namespace platform {

class SceneBackdrop {
public:
    struct Key {
        glm::mat4 viewProj{1.0f};
        glm::mat3 viewRotation{1.0f};
        glm::vec4 clearColor{0.0f};
        SceneLighting lighting;
        GlRenderTarget::Layout layout;
        bool normals = false;
        std::uint64_t settledGeneration = 0, settledIndices = 0;
        bool operator==(const Key&) const = default;
    };

    // Whether the kept picture is the one of this key.
    bool Matches(const Key& key) const { return kept_ && key == key_; }
    // The target to draw this key's picture into (at 0, 0, its full size); null when none can be
    // made. The picture counts as kept from then on.
    GlRenderTarget* Prepare(const Key& key, bool canDrawFloat);
    const GlRenderTarget& target() const { return target_; }

private:
    GlRenderTarget target_;
    Key key_;
    bool kept_ = false;
};

}  // namespace platform
