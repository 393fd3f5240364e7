/*
 * Bakes light into copies of a model's parts. The constructor derives the light and eye directions
 * from the view angles, Brightness turns a normal into a factor, and Shade multiplies each vertex
 * colour by it. The angles must be those the picture is taken from, or the light and rim fall on
 * the wrong side.
 */
#include "content/art/PictureShading.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "content/art/Palette.h"

namespace content::art {

PictureShading::PictureShading(glm::vec3 viewEulerDegrees) {
    const glm::quat view{glm::radians(viewEulerDegrees)};
    const glm::vec3 forward = view * glm::vec3(0, 0, 1), up = view * glm::vec3(0, 1, 0),
                    right = view * glm::vec3(1, 0, 0);
    toLight_ = glm::normalize(-0.45f * right + 0.75f * up - 0.5f * forward);
    toCamera_ = -forward;
}

float PictureShading::Brightness(glm::vec3 normal) const {
    // Two soft bands (lit and shade) and a light rim where the surface turns away from the eye.
    const float d = glm::dot(normal, toLight_);
    // At d = 0.1 the band is halfway, which gives a brightness of 0.89 without the rim.
    const float band = glm::smoothstep(-0.15f, 0.35f, d);
    const float rim =
        glm::smoothstep(0.55f, 0.95f, 1.0f - std::max(glm::dot(normal, toCamera_), 0.0f));
    // Ranges from 0.74 in shade to 1.12 on a lit rim. Multiplying by band keeps the rim off the
    // shaded side.
    return 0.74f + 0.3f * band + 0.08f * rim * band;
}

std::vector<engine::SpriteSnapshot::Part> PictureShading::Shade(
    const std::vector<engine::SpriteSnapshot::Part>& parts) const {
    std::vector<engine::SpriteSnapshot::Part> out;
    for (const auto& part : parts) {
        if (!part.mesh) continue;
        // Copied because the source mesh may be shared with models that need their plain colours.
        auto mesh = std::make_shared<engine::Mesh>(*part.mesh);
        // The inverse transpose keeps normals at right angles to the surface under uneven scaling.
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        mesh->colors.resize(mesh->positions.size(), glm::vec4(1.0f));
        for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
            const float k = Brightness(glm::normalize(normals * mesh->normals[i]));
            const glm::vec4 c = mesh->colors[i];
            mesh->colors[i] = glm::vec4(glm::min(glm::vec3(c) * k, glm::vec3(1.0f)), c.a);
        }
        mesh->MarkChanged();
        out.push_back({mesh, Palette::PictureMaterial(), part.transform});
    }
    return out;
}

}  // namespace content::art
