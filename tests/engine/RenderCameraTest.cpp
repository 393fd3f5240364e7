// Camera conversions between world and screen points, on the reference screen and in viewports,
// and where a mesh's blob shadow sits.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

class RenderCamera : public ::testing::Test {
protected:
    World world;
    Camera& camera = world.CreateObject("camera").AddComponent<Camera>();
    void place(glm::vec3 position, glm::vec3 target) {
        camera.transform().position(position);
        camera.transform().LookAt(target);
    }
};

void expectNear(glm::vec3 a, glm::vec3 b, float tolerance, const char* what) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], tolerance) << what << " axis " << k;
}

}  // namespace

TEST_F(RenderCamera, ScreenDirectionsFollowTheCameraAxes) {
    place({0, 0, -10}, {0, 0, 0});
    const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 0});
    expectNear(centre, {540, 960, 10}, 1e-3f, "centre");
    // Looking along +z, world +x is to the right and +y is up on the screen.
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 0}).x, 540.0f);
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, 0}).y, 960.0f);
    // The top edge of the view at distance d is d * tan(fov / 2) above the axis.
    const float top = 10.0f * std::tan(glm::radians(camera.fieldOfView) / 2);
    EXPECT_NEAR(camera.WorldToScreenPoint({0, top, 0}).y, 1920.0f, 0.05f);
}

TEST_F(RenderCamera, ScreenAndWorldPointsRoundTrip) {
    struct Case {
        bool orthographic;
        glm::vec4 rect;
        glm::vec2 screen;
    };
    const Case cases[] = {
        {false, {0, 0, 1, 1}, {1080, 1920}},
        {true, {0, 0, 1, 1}, {1080, 1920}},
        {false, {0.5f, 0.25f, 0.5f, 0.5f}, {1080, 1920}},
        {false, {0, 0, 1, 1}, {1920, 1080}},
    };
    place({3, 8, -6}, {0, 0, 0});
    for (const Case& c : cases) {
        camera.orthographic = c.orthographic;
        camera.rect = c.rect;
        for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(1.5f, -2, 3), glm::vec3(-4, 1, 0.5f)}) {
            const glm::vec3 s = camera.WorldToScreenPoint(p, c.screen);
            expectNear(camera.ScreenToWorldPoint(s, c.screen), p, 1e-3f, "round trip");
            const Ray ray = camera.ScreenPointToRay(glm::vec2(s), c.screen);
            // The ray through the point's screen position passes through the point.
            const float along = glm::dot(p - ray.origin, ray.direction);
            expectNear(ray.GetPoint(along), p, 2e-3f, "ray");
        }
    }
}

TEST_F(RenderCamera, ViewportAndTargetSetTheAspect) {
    EXPECT_NEAR(camera.aspect(), 1080.0f / 1920.0f, 1e-6f);
    camera.rect = {0, 0, 1, 0.5f};
    EXPECT_NEAR(camera.aspect(), 1080.0f / 960.0f, 1e-6f);
    camera.targetTexture = std::make_shared<RenderTexture>();
    camera.targetTexture->width = 200;
    camera.targetTexture->height = 100;
    EXPECT_NEAR(camera.aspect(), 2.0f, 1e-6f);
}

// A camera that keeps the width of 9:16 sees the same width on a taller screen (more height
// instead), and the same height on a wider one; the conversions agree with the drawing.
TEST_F(RenderCamera, KeepingTheWidthOfAnAspectWidensTheViewOnTallerScreens) {
    place({0, 0, -10}, {0, 0, 0});
    camera.keepWidthOfAspect = 9.0f / 16.0f;
    const float halfWidth = 10.0f * std::tan(glm::radians(camera.fieldOfView) / 2) * 9.0f / 16.0f;
    const float halfHeight = 10.0f * std::tan(glm::radians(camera.fieldOfView) / 2);
    struct Case {
        glm::vec2 screen;
        float edgeX;  // where the reference's right edge lands
        float topY;   // where the reference's top edge lands
    };
    for (const Case& c : {Case{{1080, 1920}, 1080, 1920}, Case{{1080, 2400}, 1080, 1200 + 960},
                          Case{{3413.33f, 1920}, 1706.67f + 540, 1920}}) {
        const glm::vec3 edge = camera.WorldToScreenPoint({halfWidth, 0, 0}, c.screen);
        const glm::vec3 top = camera.WorldToScreenPoint({0, halfHeight, 0}, c.screen);
        EXPECT_NEAR(edge.x, c.edgeX, 0.1f) << c.screen.x << " x " << c.screen.y;
        EXPECT_NEAR(top.y, c.topY, 0.1f) << c.screen.x << " x " << c.screen.y;
        const glm::vec3 back = camera.ScreenToWorldPoint(edge, c.screen);
        expectNear(back, {halfWidth, 0, 0}, 1e-3f, "round trip");
    }
    // Off, the vertical angle stays and a taller screen sees less width.
    camera.keepWidthOfAspect = 0.0f;
    EXPECT_GT(camera.WorldToScreenPoint({halfWidth, 0, 0}, {1080, 2400}).x, 1080.5f);
}

TEST(RenderShadow, SitsUnderTheMeshOnItsGround) {
    World world;
    GameObject& o = world.CreateObject("pig");
    auto& r = o.AddComponent<MeshRenderer>(MeshBuilder().Box({2, 1, 4}).Build(), nullptr);
    o.transform().position({5, 3, 0});
    expectNear(r.shadowCentre(), {5, 2.5f, 0}, 1e-5f, "bottom of the bounds");
    EXPECT_NEAR(r.shadowWorldRadius(), 2.4f, 1e-5f);  // wider than the 4-unit footprint
    r.shadowHeight = 0.0f;
    r.shadowRadius = 0.7f;
    expectNear(r.shadowCentre(), {5, 0, 0}, 1e-5f, "given ground");
    EXPECT_NEAR(r.shadowWorldRadius(), 0.7f, 1e-6f);
}
