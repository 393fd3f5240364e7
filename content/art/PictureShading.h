#pragma once
// PictureShading: bakes soft cartoon lighting into a model's vertex colours for a picture, with a
// light fixed to the picture's camera (from its upper left, a little in front), so every picture
// is lit alike and reads well on a pale disc. Drawn with Palette::PictureMaterial (unlit).
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/SpriteSnapshot.h"

namespace content::art {

class PictureShading {
public:
    explicit PictureShading(glm::vec3 viewEulerDegrees);

    // Copies of the parts, shaded, with the picture material.
    std::vector<engine::SpriteSnapshot::Part> Shade(
        const std::vector<engine::SpriteSnapshot::Part>& parts) const;
    // The brightness a surface with this model-space normal gets.
    float Brightness(glm::vec3 normal) const;

private:
    glm::vec3 toLight_;
    glm::vec3 toCamera_;
};

}  // namespace content::art
