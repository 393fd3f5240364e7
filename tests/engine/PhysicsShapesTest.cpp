// Trigger volume geometry: where boxes and spheres lie in the world, and when they overlap.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

// The cases state degrees, while glm expects radians.
glm::quat turnedAboutY(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// The defaults describe an unturned, unscaled shape at the origin, so a case written as {} means
// just that, and {{1.2f, 0, 0}} changes the position alone.
struct Placed {
    glm::vec3 position{0.0f};
    float turnY = 0.0f;  // degrees about y
    glm::vec3 scale{1.0f};
};

struct Case3D {
    std::string name;
    bool firstIsSphere;
    Placed first;
    bool secondIsSphere;
    Placed second;
    bool overlaps;
};

// Unit boxes and spheres of radius 0.5, placed as the case says.
Collider& addShape(World& world, bool sphere, const Placed& at) {
    GameObject& object = world.CreateObject(sphere ? "sphere" : "box");
    object.transform().localPosition = at.position;
    object.transform().localRotation = turnedAboutY(at.turnY);
    object.transform().localScale = at.scale;
    if (sphere) return object.AddComponent<SphereCollider>();
    return object.AddComponent<BoxCollider>();
}

}  // namespace

// Places two shapes in a world per case and asks both whether they overlap, since the answer must
// not depend on which one is asked.
TEST(PhysicsShapes, BoxesAndSpheresOverlapWhereTheirVolumesMeet) {
    // About 0.707, the reach along x of a unit box turned by 45 degrees. Put at 0.5 + 0.707 - 0.05
    // = 1.157, it still cuts 0.05 into the box at the origin, though unturned boxes would part
    // beyond 1.0.
    const float diagonal = 0.5f * std::sqrt(2.0f);  // half the diagonal of a unit box's face
    const std::vector<Case3D> cases = {
        {"boxes apart", false, {}, false, {{1.2f, 0, 0}}, false},
        {"boxes overlapping", false, {}, false, {{0.9f, 0.3f, -0.2f}}, true},
        {"boxes touching faces", false, {}, false, {{1.0f, 0, 0}}, true},
        // A box turned 45 degrees reaches further along x, but not as far as its world-axis box.
        {"turned box reaches with its corner",
         false,
         {},
         false,
         {{0.5f + diagonal - 0.05f, 0, 0}, 45},
         true},
        {"turned box: world-axis boxes meet, the boxes do not",
         false,
         {},
         false,
         {{1.0f, 0, 1.0f}, 45},
         false},
        {"scale grows the box", false, {}, false, {{1.4f, 0, 0}, 0, {2, 1, 1}}, true},
        {"spheres apart", true, {}, true, {{0, 1.05f, 0}}, false},
        {"spheres overlapping", true, {}, true, {{0, 0.95f, 0}}, true},
        {"sphere radius takes the largest scale axis",
         true,
         {{0, 0, 0}, 0, {1, 3, 1}},
         true,
         {{1.9f, 0, 0}},
         true},
        {"sphere against a box face", true, {{0.95f, 0, 0}}, false, {}, true},
        // Inside the corner's world-axis reach, but further than its radius from the corner.
        {"sphere near a box corner", true, {{0.9f, 0.9f, 0}}, false, {}, false},
        {"sphere near the corner of a turned box",
         true,
         {{diagonal + 0.45f, 0, 0}},
         false,
         {{0, 0, 0}, 45},
         true},
    };
    // Worked numbers for the less obvious cases: the box turned at (1, 1) is 1.414 away along the
    // diagonal, where the two reach only 0.707 + 0.5 = 1.207. The sphere at (0.9, 0.9) is 0.566
    // from the corner at (0.5, 0.5), more than its radius of 0.5. The sphere scaled by (1, 3, 1)
    // has radius 1.5, so with the other's 0.5 it reaches 2.0, past the distance of 1.9.
    for (const Case3D& c : cases) {
        World world;
        Collider& a = addShape(world, c.firstIsSphere, c.first);
        Collider& b = addShape(world, c.secondIsSphere, c.second);
        EXPECT_EQ(a.Overlaps(b), c.overlaps) << c.name;
        // Mixed pairs come in both orders this way: sphere asking box and box asking sphere.
        EXPECT_EQ(b.Overlaps(a), c.overlaps) << c.name << " (reversed)";
    }
}

// Checks the whole chain from local centre and size to world box: scale by the parent, then its
// turn, then its position.
TEST(PhysicsShapes, ABoxFollowsItsParentsAndItsOwnCentre) {
    World world;
    GameObject& parent = world.CreateObject("parent");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localRotation = turnedAboutY(90);
    parent.transform().localScale = glm::vec3(2.0f);
    GameObject& child = world.CreateObject("child", &parent.transform());
    auto& box = child.AddComponent<BoxCollider>();
    box.center = {1, 0, 0};
    // Three different sizes, so that axes mixed up on the way would show in the half extents.
    box.size = {1, 2, 3};

    const OrientedBox placed = box.worldBox();
    // Local +x turned 90 degrees about y is world -z, twice as far under the parent's scale.
    EXPECT_NEAR(placed.center.x, 10.0f, 1e-5f);
    // Step by step: (1, 0, 0) doubled is (2, 0, 0), turned it is (0, 0, -2), and the parent's
    // position makes it (10, 0, -2).
    EXPECT_NEAR(placed.center.z, -2.0f, 1e-5f);
    // Half the size times the parent's scale of 2 gives back 1, 2 and 3. The extents are along the
    // box's own axes, so the turn doesn't swap them.
    EXPECT_NEAR(placed.halfExtents.x, 1.0f, 1e-5f);
    EXPECT_NEAR(placed.halfExtents.y, 2.0f, 1e-5f);
    EXPECT_NEAR(placed.halfExtents.z, 3.0f, 1e-5f);
    // The absolute value accepts the axis pointing either way, which describes the same box.
    EXPECT_NEAR(std::abs(placed.axes[2].x), 1.0f, 1e-5f) << "the box's z axis lies along world x";
}

// Unscaled, these boxes overlap while their centres are less than 200 apart along x and 100 along
// y. An offset of -20 turns a distance of 190 into 210, which parts them; a scale of 2 on the
// second box raises its half width to 200, so the limit along x becomes 300 and 290 still
// overlaps.
TEST(PhysicsShapes, TwoDimensionalBoxesLieInInterfacePixelsWithDepthIgnored) {
    struct Case2D {
        std::string name;
        glm::vec3 firstPosition;
        glm::vec2 firstOffset;
        glm::vec3 secondPosition;
        glm::vec3 secondScale;
        bool overlaps;
    };
    // 200 x 100 pixel boxes.
    const std::vector<Case2D> cases = {
        {"apart along x", {0, 0, 0}, {0, 0}, {210, 0, 0}, {1, 1, 1}, false},
        {"overlapping", {0, 0, 0}, {0, 0}, {190, 90, 0}, {1, 1, 1}, true},
        {"apart along y", {0, 0, 0}, {0, 0}, {0, 101, 0}, {1, 1, 1}, false},
        {"depth plays no part", {0, 0, -500}, {0, 0}, {150, 0, 80}, {1, 1, 1}, true},
        {"the offset moves the box", {0, 0, 0}, {-20, 0}, {190, 0, 0}, {1, 1, 1}, false},
        {"the object's scale sizes the box", {0, 0, 0}, {0, 0}, {290, 0, 0}, {2, 1, 1}, true},
        {"far from the screen's centre", {-400, 700, 0}, {0, 0}, {-250, 650, 0}, {1, 1, 1}, true},
    };
    for (const Case2D& c : cases) {
        World world;
        GameObject& first = world.CreateObject("first");
        // The z values of the cases go in here unchanged, so boxes 580 apart in depth must still
        // be found to overlap.
        first.transform().localPosition = c.firstPosition;
        auto& a = first.AddComponent<BoxCollider2D>();
        a.size = {200, 100};
        a.offset = c.firstOffset;
        GameObject& second = world.CreateObject("second");
        second.transform().localPosition = c.secondPosition;
        second.transform().localScale = c.secondScale;
        auto& b = second.AddComponent<BoxCollider2D>();
        b.size = {200, 100};
        EXPECT_EQ(a.Overlaps(b), c.overlaps) << c.name;
        EXPECT_EQ(b.Overlaps(a), c.overlaps) << c.name << " (reversed)";
    }
}

// Position, offset and size are all given in the canvas's units and all halved by its scale.
TEST(PhysicsShapes, TwoDimensionalBoxUnderAScaledCanvasIsInPixels) {
    World world;
    GameObject& canvas = world.CreateObject("canvas");
    canvas.transform().localScale = glm::vec3(0.5f);  // reference units to pixels
    GameObject& item = world.CreateObject("item", &canvas.transform());
    item.transform().localPosition = {400, -200, 0};
    auto& box = item.AddComponent<BoxCollider2D>();
    box.size = {100, 60};
    box.offset = {20, 0};

    // Centre x is (400 + 20) * 0.5 = 210 with a half width of 25, giving 185 to 235. Centre y is
    // -200 * 0.5 = -100 with a half height of 15, giving -115 to -85.
    const Rect2D rect = box.worldRect();
    EXPECT_FLOAT_EQ(rect.min.x, 185.0f);
    EXPECT_FLOAT_EQ(rect.max.x, 235.0f);
    EXPECT_FLOAT_EQ(rect.min.y, -115.0f);
    EXPECT_FLOAT_EQ(rect.max.y, -85.0f);
}
