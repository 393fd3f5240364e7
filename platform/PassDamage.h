#pragma once
// PassDamage: what of one camera pass's picture can differ from last frame's: where its moving
// renderers lie this frame and where they lay the last (widened by the outline's reach, since an
// edge is drawn from its neighbours' normals), but for those that draw exactly as they did, and
// the blob shadows that changed. When anything else the picture depends on changes (the key: the
// view, the lighting, the clear, the outline...), all of it. The settled scenery changes only
// where renderers came into it or left it. Kept per pass between frames; a plain value.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "platform/DamageRegion.h"
#include "platform/GL.h"
#include "platform/SceneBatch.h"
#include "platform/SceneLighting.h"

namespace platform {

class PassDamage {
public:
    struct Key {
        glm::mat4 viewProj{1.0f};
        glm::mat3 viewRotation{1.0f};
        glm::ivec4 viewport{0};
        GLuint framebuffer = 0;
        int clearFlags = 0;
        glm::vec4 clearColor{0.0f};
        bool normals = false;
        SceneLighting lighting;
        bool outlined = false;
        glm::vec4 outlineColor{0.0f};
        float outlineReach = 0.0f;  // pixels
        glm::vec2 outlineSensitivity{0.0f};
        bool operator==(const Key&) const = default;
    };
    using Triangle = std::array<glm::vec3, 3>;
    // A moving renderer whose box covers more than this share of the pass is placed by its
    // mesh's points where it has them (MovingGeometry::PlacedBox): the box of a turned mesh (a
    // windmill's sails) can cover twice what the mesh does.
    static constexpr float kClosePlacingShare = 0.005f;

    // Adds this frame's damage of the pass to `damage` (which spans the pass's target) and
    // remembers where the moving renderers lie now.
    void Update(const Key& key, const SceneBatch& batch, const std::vector<Triangle>& shadows,
                DamageRegion& damage);
    // Forgets the last frame: the next update damages all of the pass.
    void Forget() { known_ = false; }
    // After an update: the pixels each moving renderer may touch this frame, in the order of
    // MovingGeometry::boxes().
    const std::vector<glm::ivec4>& movingRects() const { return lastRects_; }

    // The pixels of the pass's viewport that `points` cover, taken to clip space by `toClip`
    // and widened by `margin`; the whole viewport when one lies behind the eye.
    static glm::ivec4 Cover(std::span<const glm::vec3> points, const glm::mat4& toClip,
                            const glm::ivec4& viewport, float margin);

private:
    Key key_;
    bool known_ = false;
    std::uint64_t frame_ = 0;  // MovingGeometry::frame() of the last update
    std::vector<glm::ivec4> lastRects_;
    std::vector<glm::ivec4> rects_;
    std::vector<bool> still_;      // by rects_: drawn as it was last frame
    std::vector<bool> lastStill_;  // by lastRects_: the same
};

}  // namespace platform
