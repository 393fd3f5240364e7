#include "game/scene/SceneInView.h"

#include <array>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/World.h"
#include "engine/nav/NavCrowd.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace game {

void SceneInView::Start() {
    events_ = engine::EventSystem::Of(world());
}

void SceneInView::Update() {
    const engine::Camera* view = camera.get();
    // The 3D view is drawn in the game's screen (letterboxed in a window of another shape).
    const engine::EventSystem* events = events_.get();
    const glm::vec2 screen = events ? events->screenSize() : engine::Camera::ReferenceScreen();
    const bool seen = !view || sees(*view, view->aspect(screen));
    if (seen && firstSight) std::exchange(firstSight, nullptr)(gameObject());
    if (seen != inView_) show(seen);
}

bool SceneInView::sees(const engine::Camera& camera, float aspect) {
    const Sight now{&camera,
                    camera.transform().worldVersion(),
                    aspect,
                    camera.fieldOfView,
                    camera.nearClipPlane,
                    camera.farClipPlane,
                    camera.orthographic,
                    camera.orthographicSize,
                    camera.keepWidthOfAspect,
                    bounds.min,
                    bounds.max};
    if (!sightMade_ || !(now == sight_)) {
        sight_ = now;
        sightMade_ = true;
        seen_ = Shows(camera, aspect, bounds);
    }
    return seen_;
}

void SceneInView::OnDisable() {
    if (!inView_) show(true);
}

void SceneInView::show(bool inView) {
    inView_ = inView;
    if (auto* crowd = gameObject().GetComponent<engine::NavCrowd>())
        crowd->stepInterval(inView ? 0.0 : slowStep);
    // Looked up each time: scenery made on first sight joins in.
    for (engine::Animator* animator : gameObject().GetComponentsInChildren<engine::Animator>(true))
        animator->writePose = inView;
    for (engine::LegacyAnimation* player :
         gameObject().GetComponentsInChildren<engine::LegacyAnimation>(true))
        player->writePose = inView;
}

bool SceneInView::Shows(const engine::Camera& camera, float aspect, const engine::Bounds& box) {
    if (box.empty()) return false;
    const glm::mat4 m = camera.projectionMatrix(aspect) * camera.viewMatrix();
    // The six planes of the view, each as a row combination of the matrix; the box is out of
    // view when its corner farthest along a plane's normal is still behind that plane.
    const glm::vec4 x{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 y{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 z{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 w{m[0][3], m[1][3], m[2][3], m[3][3]};
    const std::array<glm::vec4, 6> planes{w + x, w - x, w + y, w - y, w + z, w - z};
    for (const glm::vec4& plane : planes) {
        const glm::vec3 corner{plane.x >= 0.0f ? box.max.x : box.min.x,
                               plane.y >= 0.0f ? box.max.y : box.min.y,
                               plane.z >= 0.0f ? box.max.z : box.min.z};
        if (glm::dot(glm::vec3(plane), corner) + plane.w < 0.0f) return false;
    }
    return true;
}

}  // namespace game
