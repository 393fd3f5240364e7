/*
 * Lists the interface's pictures as plans and turns each into a SpriteSnapshot under one
 * "Pictures" object. A plan holds a function instead of a mesh, so nothing is modelled while the
 * list is made. When a snapshot calls makeParts, the model is built and then shaded for the plan's
 * view.
 */
#include "content/art/Pictures.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/art/AnimalModels.h"
#include "content/art/IconModels.h"
#include "content/art/PictureShading.h"
#include "engine/render/SpriteSnapshot.h"

namespace content {

namespace {

using engine::SpriteSnapshot;

// A picture and how to make its model: built only when the renderer draws it.
struct PicturePlan {
    std::string name;
    std::function<std::vector<SpriteSnapshot::Part>()> model;
    int size = 256;
    // Camera angles in degrees, used for both the snapshot and its baked light.
    glm::vec3 view{15.0f, 200.0f, 0.0f};
};

std::vector<SpriteSnapshot::Part> Single(engine::MeshPtr mesh) {
    // The material can stay null because Shade puts the picture material on each part it returns.
    return {{std::move(mesh), nullptr, glm::mat4(1.0f)}};
}

std::vector<PicturePlan> Plans() {
    std::vector<PicturePlan> out;
    // The level is captured by value, as the loop has ended by the time the model is built. Levels
    // 1 to 8 are seen from 15 degrees and 9 to 13 from 20.
    for (int level = 1; level <= 13; ++level)
        // People stand taller: a camera a little higher shows their hats and tools.
        out.push_back({"animal." + std::to_string(level),
                       [level] { return art::AnimalParts(level); },
                       256,
                       {level >= 9 ? 20.0f : 15.0f, 200.0f, 0.0f}});
    for (int type = 0; type < 3; ++type)
        out.push_back({"gift." + std::to_string(type),
                       [type] { return Single(art::GiftModel(type)); },
                       256,
                       {22, 205, 0}});
    out.push_back({"icon.coin", [] { return Single(art::CoinModel()); }, 128, {10, 200, 0}});
    out.push_back({"icon.gem", [] { return Single(art::GemModel()); }, 128, {16, 195, 0}});
    out.push_back({"icon.trash", [] { return Single(art::TrashModel()); }, 128, {14, 200, 0}});
    out.push_back({"icon.lock", [] { return Single(art::LockModel()); }, 128, {8, 200, 0}});
    out.push_back(
        {"autoclick.on", [] { return Single(art::AutoClickModel(true)); }, 128, {6, 195, 0}});
    out.push_back(
        {"autoclick.off", [] { return Single(art::AutoClickModel(false)); }, 128, {6, 195, 0}});
    return out;
}

}  // namespace

void BuildPictures(SceneParts& parts) {
    auto& root = parts.world.CreateObject("Pictures");
    // Taken by non-const reference so that each plan's model function can be moved into its
    // snapshot.
    for (PicturePlan& plan : Plans()) {
        auto& object = parts.world.CreateObject(plan.name, &root.transform());
        auto& snapshot = object.AddComponent<SpriteSnapshot>();
        snapshot.spriteName = plan.name;
        // The closure owns the function and a copy of the view, since the plans are gone once this
        // loop ends.
        snapshot.makeParts = [model = std::move(plan.model), view = plan.view] {
            return art::PictureShading(view).Shade(model());
        };
        snapshot.width = snapshot.height = plan.size;
        // Must match the view given to PictureShading above, so that the light stays fixed to the
        // camera.
        snapshot.viewEuler = plan.view;
        snapshot.padding = 0.03f;
    }
}

}  // namespace content
