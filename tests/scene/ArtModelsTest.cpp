// The art's models as the world uses them: every animal and character stands on the ground at
// a size that fits its place in the line, and its rig, built as objects, puts each part where the
// model's own pose has it, under the paths the animation clips name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/art/AnimalModels.h"
#include "content/art/Palette.h"
#include "engine/core/World.h"

namespace art = content::art;

namespace {

struct Model {
    std::string name;
    const art::ModelRig& rig;
    float minHeight, maxHeight;  // metres
};

std::vector<Model> Models() {
    std::vector<Model> models;
    // Monkeys on four limbs are small; the gorilla and the people stand about a metre tall.
    for (int level = 1; level <= 13; ++level)
        models.push_back({"animal." + std::to_string(level), art::AnimalModel(level),
                          level < 8 ? 0.35f : 0.85f, level < 8 ? 0.8f : 1.25f});
    models.push_back({"monkey", art::MonkeyModel(), 0.35f, 0.8f});
    models.push_back({"neanderthal", art::NeanderthalModel(), 0.85f, 1.25f});
    models.push_back({"worker", art::WorkerModel(), 0.85f, 1.25f});
    models.push_back({"farmer", art::FarmerModel(), 0.85f, 1.25f});
    return models;
}

std::string PathOf(const art::ModelRig& rig, int index) {
    const auto& part = rig.parts[static_cast<std::size_t>(index)];
    return part.parent < 0 ? part.name : PathOf(rig, part.parent) + "/" + part.name;
}

}  // namespace

TEST(ArtModelsTest, EveryModelStandsOnTheGroundAtItsSize) {
    for (const Model& m : Models()) {
        const engine::Bounds b = m.rig.RestBounds();
        EXPECT_NEAR(b.min.y, 0.0f, 0.02f) << m.name << " floats or sinks";
        EXPECT_GE(b.max.y, m.minHeight) << m.name;
        EXPECT_LE(b.max.y, m.maxHeight) << m.name;
        EXPECT_NEAR(m.rig.height, b.max.y, 0.3f) << m.name << ": its height is its head's top";
        // It faces +z: the head is ahead of the hips.
        const int head = m.rig.Find("Head"), leg = m.rig.Find("LegL");
        ASSERT_GE(head, 0) << m.name;
        ASSERT_GE(leg, 0) << m.name;
        EXPECT_GE(m.rig.ModelTransform(head)[3].z, m.rig.ModelTransform(leg)[3].z) << m.name;
    }
}

TEST(ArtModelsTest, TheRigBuiltAsObjectsMatchesTheModelsPose) {
    engine::World world;
    for (const Model& m : Models()) {
        engine::GameObject& root = world.CreateObject(m.name);
        m.rig.Instantiate(world, root, art::Palette::Material());
        for (int i = 0; i < static_cast<int>(m.rig.parts.size()); ++i) {
            const std::string path = PathOf(m.rig, i);
            engine::Transform* part = root.transform().Find(path);
            ASSERT_NE(part, nullptr) << m.name << ": no " << path;
            // A point off the pivot shows both the place and the turn.
            const glm::vec3 probe{0.1f, -0.2f, 0.05f};
            const glm::vec3 expected = glm::vec3(m.rig.ModelTransform(i) * glm::vec4(probe, 1.0f));
            const glm::vec3 actual = part->TransformPoint(probe);
            EXPECT_LT(glm::distance(expected, actual), 1e-4f) << m.name << " " << path;
        }
    }
}
