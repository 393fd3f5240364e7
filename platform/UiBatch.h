#pragma once
// UiBatch: the frame's interface quads in drawing order, grouped into as few draws as the textures
// allow (sprites and glyphs share one draw; only an extra texture, such as a camera's render
// texture, starts a new one, and so does a change of clip rect, which the draw scissors to).
// Geometry wholly outside its clip is left out. Cleared each frame.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/ui/Rect.h"
#include "platform/GL.h"
#include "platform/QuadVertex.h"
#include "platform/UiGeometry.h"

namespace platform {

class UiBatch {
public:
    enum class Source : std::uint8_t { Sprites = 0, Glyphs = 1, Extra = 2 };
    struct Range {
        std::size_t first, count;
        GLuint extra;                      // the texture bound as the extra one, or 0
        std::optional<engine::Rect> clip;  // in UI world space; none: the whole view
    };

    void Clear();
    // Adds geometry mapped from local space to UI world space by `toWorld`, drawn only inside
    // `clip` (UI world space) when there is one.
    void Add(const UiGeometry& geometry, const glm::mat3& toWorld, glm::vec4 color, Source source,
             GLuint extraTexture = 0, const std::optional<engine::Rect>& clip = std::nullopt);

    const std::vector<QuadVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<Range>& ranges() const { return ranges_; }

private:
    std::vector<QuadVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Range> ranges_;
};

}  // namespace platform
