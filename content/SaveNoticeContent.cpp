#include "content/SaveNoticeContent.h"

#include "content/Look.h"
#include "content/UiBuild.h"
#include "engine/core/World.h"
#include "game/progress/SaveNotice.h"

namespace content {
namespace {

// A warning's red, a little see-through so the world still shows behind it.
constexpr glm::vec4 kWarning{0.74f, 0.27f, 0.24f, 0.92f};
// Over the world between the scene bar and the board, where it covers no control.
constexpr glm::vec2 kAt{0.0f, 470.0f};
constexpr glm::vec2 kSize{1000.0f, 120.0f};

}  // namespace

void BuildSaveNotice(SceneParts& parts) {
    engine::World& w = parts.world;
    // A layer of its own over everything: a lasting notice, not one of the passing effects on the
    // top layers (the window slows down while those are empty).
    engine::GameObject& root = FullNode(w, "SaveNotice", *parts.canvas).gameObject();
    auto& notice = root.AddComponent<game::SaveNotice>();
    auto& banner = Picture(w, "Banner", root, kAt, kSize, kWarning, Look::kPanel);
    auto& text = Label(w, "Message", banner.gameObject(), {0, 0}, kSize - glm::vec2(50.0f, 10.0f),
                       "", 34.0f, Look::kWhite);
    notice.banner = banner.gameObject();
    notice.message = text;
    banner.gameObject().SetActive(false);
}

}  // namespace content
