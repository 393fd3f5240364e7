/*
 * Converts between world space, camera space and screen pixels. A world point goes through the
 * view and projection matrices to a -1..1 view fraction, then through the viewport rectangle to
 * pixels; the way back undoes the viewport and scales by the view's half height at the given
 * distance. Both directions rely on halfHeight() and aspect(), so a round trip needs the same
 * screen size each way.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"

namespace engine {

glm::vec2 Camera::viewportOrigin(glm::vec2 screenSize) const {
    return glm::vec2(rect.x, rect.y) * screenSize;
}

glm::vec2 Camera::viewportSize(glm::vec2 screenSize) const {
    // At least one pixel each way, because aspect() and ScreenToWorldPoint() divide by this size.
    return glm::max(glm::vec2(rect.z, rect.w) * screenSize, glm::vec2(1.0f));
}

float Camera::aspect(glm::vec2 screenSize) const {
    if (targetTexture && targetTexture->width > 0 && targetTexture->height > 0)
        return static_cast<float>(targetTexture->width) / static_cast<float>(targetTexture->height);
    const glm::vec2 size = viewportSize(screenSize);
    return size.x / size.y;
}

glm::mat4 Camera::viewMatrix() const {
    // Rows are the camera's axes: world to camera space (x right, y up, z forward).
    const glm::mat3 axes = glm::mat3_cast(transform().rotation());
    // The axes are orthonormal, so the transpose is the inverse rotation.
    const glm::mat3 toCamera = glm::transpose(axes);
    glm::mat4 view(toCamera);
    view[3] = glm::vec4(-(toCamera * transform().position()), 1.0f);
    return view;
}

float Camera::halfHeight(float aspectRatio) const {
    const float base = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
    if (keepWidthOfAspect <= 0.0f || aspectRatio <= 0.0f || aspectRatio >= keepWidthOfAspect)
        return base;
    // With keepWidthOfAspect 0.5 and aspect 0.4, a base of 5 grows to 6.25 and the half width
    // stays 2.5.
    return base * keepWidthOfAspect / aspectRatio;
}

glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
    const float h = halfHeight(aspectRatio);
    if (orthographic) {
        const float w = h * aspectRatio;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    // h is the tangent of half the widened angle, so atan recovers the angle the matrix call
    // expects.
    const float fovY = keepWidthOfAspect > 0.0f && aspectRatio < keepWidthOfAspect
                           ? 2.0f * std::atan(h)
                           : glm::radians(fieldOfView);
    return glm::perspectiveLH_NO(fovY, aspectRatio, nearClipPlane, farClipPlane);
}

glm::vec2 Camera::cameraPlanePoint(glm::vec2 ndc, float z, float aspectRatio) const {
    const float h = orthographic ? halfHeight(aspectRatio) : z * halfHeight(aspectRatio);
    return {ndc.x * h * aspectRatio, ndc.y * h};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
    const glm::vec4 clip =
        projectionMatrix(aspect(screenSize)) * viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec3 camera = glm::vec3(viewMatrix() * glm::vec4(world, 1.0f));
    // In perspective, w is the distance ahead: zero in the camera's plane and negative behind it,
    // where x and y come out mirrored, so callers must check the returned z.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    const glm::vec2 screen =
        viewportOrigin(screenSize) + (ndc * 0.5f + 0.5f) * viewportSize(screenSize);
    return {screen, camera.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 screenSize) const {
    const glm::vec2 ndc =
        (glm::vec2(screen) - viewportOrigin(screenSize)) / viewportSize(screenSize) * 2.0f - 1.0f;
    const glm::vec2 xy = cameraPlanePoint(ndc, screen.z, aspect(screenSize));
    const Transform& t = transform();
    return t.position() + t.right() * xy.x + t.up() * xy.y + t.forward() * screen.z;
}

Ray Camera::ScreenPointToRay(glm::vec2 screen, glm::vec2 screenSize) const {
    // Two depths one unit apart give the direction in either projection; the ray starts on the
    // near plane.
    const glm::vec3 nearPoint = ScreenToWorldPoint({screen, nearClipPlane}, screenSize);
    const glm::vec3 farPoint = ScreenToWorldPoint({screen, nearClipPlane + 1.0f}, screenSize);
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace engine
