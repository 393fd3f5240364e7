#include "content/art/Pictures.h"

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

struct PicturePlan {
    std::string name;
    std::vector<SpriteSnapshot::Part> parts;
    int size = 256;
    glm::vec3 view{15.0f, 200.0f, 0.0f};
    float padding = 0.03f;
};

PicturePlan Plan(std::string name, std::vector<SpriteSnapshot::Part> model, int size,
                 glm::vec3 view = {15.0f, 200.0f, 0.0f}) {
    PicturePlan plan{std::move(name), {}, size, view};
    plan.parts = art::PictureShading(view).Shade(model);
    return plan;
}

std::vector<SpriteSnapshot::Part> One(engine::MeshPtr mesh) {
    return {{std::move(mesh), nullptr, glm::mat4(1.0f)}};
}

// The pictures' shaded models are made once and shared by every scene that is built.
const std::vector<PicturePlan>& Specs() {
    static const std::vector<PicturePlan> specs = [] {
        std::vector<PicturePlan> out;
        for (int level = 1; level <= 13; ++level)
            // People stand taller: a camera a little higher shows their hats and tools.
            out.push_back(Plan("animal." + std::to_string(level), art::AnimalParts(level), 256,
                               {level >= 9 ? 20.0f : 15.0f, 200.0f, 0.0f}));
        for (int type = 0; type < 3; ++type)
            out.push_back(
                Plan("gift." + std::to_string(type), One(art::GiftModel(type)), 256, {22, 205, 0}));
        out.push_back(Plan("icon.coin", One(art::CoinModel()), 128, {10, 200, 0}));
        out.push_back(Plan("icon.gem", One(art::GemModel()), 128, {16, 195, 0}));
        out.push_back(Plan("icon.trash", One(art::TrashModel()), 128, {14, 200, 0}));
        out.push_back(Plan("icon.lock", One(art::LockModel()), 128, {8, 200, 0}));
        out.push_back(Plan("autoclick.on", One(art::AutoClickModel(true)), 128, {6, 195, 0}));
        out.push_back(Plan("autoclick.off", One(art::AutoClickModel(false)), 128, {6, 195, 0}));
        return out;
    }();
    return specs;
}

}  // namespace

void BuildPictures(SceneParts& parts) {
    auto& root = parts.world.CreateObject("Pictures");
    for (const PicturePlan& plan : Specs()) {
        auto& object = parts.world.CreateObject(plan.name, &root.transform());
        auto& snapshot = object.AddComponent<SpriteSnapshot>();
        snapshot.spriteName = plan.name;
        snapshot.parts = plan.parts;
        snapshot.width = snapshot.height = plan.size;
        snapshot.viewEuler = plan.view;
        snapshot.padding = plan.padding;
    }
}

}  // namespace content
