#pragma once
// Material: how a mesh is shaded, shared between renderers through std::shared_ptr. Plain data:
// changes show from the next drawn frame; headless runs ignore it.
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {

struct Material {
    std::string name;
    glm::vec4 color{1.0f};     // multiplies the mesh's vertex colours; alpha below 1 blends
    bool unlit = false;        // ignore the lights: flat colour
    bool vertexColors = true;  // use the mesh's vertex colours (else white)
    bool outline = true;       // gets dark edges when its camera has an OutlineEffect
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
