#pragma once
// SceneDressing: places a scene's scenery and builds the animation that grows it in. Solid
// things (trees, rocks, tents, fences) go under the scene's "Decor", one renderer each, so the
// walkers' ground is cut around them; what is walked through or stands far out of reach (grass,
// flowers, the backdrop) goes under the scene's "Ground", which the walkers ignore apart from its
// own mesh. Everything placed pops up in "Appear", in a ripple out from the scene's focus.
// A dressing is a short-lived local of the scene's builder.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content::art {

struct TreeModel;

class SceneDressing {
public:
    // `ground` is the scene's "Ground" child; `focus` (scene x-z) is where the ripple starts.
    SceneDressing(engine::World& world, engine::GameObject& scene, engine::GameObject& ground,
                  glm::vec2 focus);

    struct Placement {
        glm::vec3 at{0.0f};  // in the scene's space
        float yaw = 0.0f;    // degrees
        float scale = 1.0f;
    };
    // Something in the walkers' way.
    engine::GameObject& Solid(const std::string& name, const engine::MeshPtr& mesh,
                              Placement where);
    // Something walked through, or out of reach.
    engine::GameObject& Detail(const std::string& name, const engine::MeshPtr& mesh,
                               Placement where, const engine::MaterialPtr& material = nullptr);
    // A small or thin detail, drawn without outlines.
    engine::GameObject& Soft(const std::string& name, const engine::MeshPtr& mesh, Placement where);
    // A part under an object placed before (a tree's crown, a windmill's sails): it grows with
    // its parent and, high up, is no obstacle.
    engine::GameObject& Part(engine::GameObject& parent, const std::string& name,
                             const engine::MeshPtr& mesh, glm::vec3 local,
                             const engine::MaterialPtr& material = nullptr);
    // A tree: its trunk solid inside the scene (`inTheWay`) or a detail beyond it, its crown a
    // part.
    engine::GameObject& Tree(const std::string& name, const TreeModel& tree, Placement where,
                             bool inTheWay = true);
    // The height of the land at a point of the scene (0 on its ground, hills beyond).
    float LandAt(float x, float z) const;
    // The same point lifted onto the land.
    glm::vec3 OnLand(float x, float z) const { return {x, LandAt(x, z), z}; }

    // A butterfly fluttering in loops about `centre` (scene space), wings beating.
    void Butterfly(glm::vec3 centre, float radius, glm::vec4 wing, int seed);

    // Keeps a circle of the scene clear of scattered things (a path, someone else's prop).
    void Keep(glm::vec2 centre, float radius) { kept_.push_back({centre, radius}); }
    // Sprinkles `count` details over a region of the scene, choosing among `meshes`, away
    // from everything solid and kept.
    void Scatter(const std::string& name, const std::vector<engine::MeshPtr>& meshes, int count,
                 glm::vec2 min, glm::vec2 max, int seed, glm::vec2 scale = {0.8f, 1.2f});

    engine::GameObject& decor() { return decor_; }
    engine::GameObject& ground() { return ground_; }
    engine::World& world() { return world_; }

    // "Idle" (nothing moves) and "Appear" (everything placed grows in), Appear handing over to
    // Idle at its end.
    std::shared_ptr<const engine::AnimatorController> Controller() const;

private:
    struct Pop {
        std::string path;  // from the scene's root
        float delay;
        float scale;
    };
    engine::GameObject& place(engine::GameObject& parent, const std::string& prefix,
                              const std::string& name, const engine::MeshPtr& mesh, Placement where,
                              bool shadow, const engine::MaterialPtr& material);

    engine::World& world_;
    engine::GameObject& scene_;
    engine::GameObject& ground_;
    engine::GameObject& decor_;
    glm::vec2 focus_;
    std::vector<Pop> pops_;
    std::vector<std::string> names_;
    struct Circle {
        glm::vec2 centre;
        float radius;
    };
    std::vector<Circle> kept_;
    bool clear(glm::vec2 p) const;
};

}  // namespace content::art
