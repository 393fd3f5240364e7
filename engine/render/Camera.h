#pragma once
// Camera: a view of the 3D world, drawn by the window's renderer in order of `depth` (lower
// first), into the screen or into a RenderTexture. It looks along its object's forward (+z) axis,
// x to the right and y up. Plain data plus the screen/world conversions the game uses for hit
// tests; headless runs draw nothing but the conversions work the same on the virtual screen.
// Screen points are pixels from the bottom-left corner of the screen (1080 x 1920 by default).
// Lifetime: a behaviour; hold it through Ref<Camera>. Its target texture is shared and may be
// held across frames.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UiSpace.h"

namespace engine {

class Camera : public Behaviour {
public:
    enum class ClearFlags { SolidColor, Depth, Nothing };
    enum class DepthTextureMode { None, Depth };

    // The screen every screen point is given in, unless another size is passed.
    static glm::vec2 ReferenceScreen() { return kReferenceResolution; }

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    // A view narrower than this aspect ratio (width / height) sees more height instead of less
    // width: its vertical angle (or size) grows so it is as wide as at this aspect. 0: off, the
    // vertical angle stays whatever the shape.
    float keepWidthOfAspect = 0.0f;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport: x, y, width, height as screen fractions
    RenderTexturePtr targetTexture;          // null draws to the screen
    // Depth publishes the view's depth as the global texture "_CameraDepthTexture".
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    // A replacement drawing of every mesh ("Normals": view-space normals); empty draws colours.
    std::string replacementShader;
    // Publishes targetTexture under this name for later passes ("_CameraNormalsTexture").
    std::string globalTextureName;

    // The aspect ratio the camera draws with: its target's, or its share of the screen.
    float aspect(glm::vec2 screenSize = ReferenceScreen()) const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // Half the view's height at distance 1 (perspective) or in world units (orthographic), for
    // a view of this aspect ratio.
    float halfHeight(float aspect) const;

    // x, y in screen pixels; z is the distance in front of the camera along its forward axis.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world,
                                 glm::vec2 screenSize = ReferenceScreen()) const;
    // The world point at screen x, y and distance z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen,
                                 glm::vec2 screenSize = ReferenceScreen()) const;
    // The ray from the camera through a screen point (parallel rays when orthographic).
    Ray ScreenPointToRay(glm::vec2 screen, glm::vec2 screenSize = ReferenceScreen()) const;

protected:
    void attached() override { registration_.Join(*this, world()); }

private:
    glm::vec2 viewportOrigin(glm::vec2 screenSize) const;
    glm::vec2 viewportSize(glm::vec2 screenSize) const;
    // Camera-space x, y of the point at view fraction (-1..1) and distance z.
    glm::vec2 cameraPlanePoint(glm::vec2 ndc, float z, float aspect) const;
    RenderRegistration<Camera> registration_;
};

}  // namespace engine
