#include "content/SaveNoticeContent.h"

#include "content/Look.h"
#include "content/UiBuild.h"
#include "engine/core/World.h"
#include "game/progress/SaveNotice.h"

namespace content {

void BuildSaveNotice(SceneParts& parts) {
    engine::World& w = parts.world;
    engine::GameObject& root = FullNode(w, "SaveNotice", *parts.topMostUiLayer).gameObject();
    auto& notice = root.AddComponent<game::SaveNotice>();
    auto& banner = Picture(w, "Banner", root, {0, 700}, {1020, 120}, Look::kBar, Look::kPanel);
    auto& text =
        Label(w, "Message", banner.gameObject(), {0, 0}, {960, 110}, "", 34.0f, Look::kWhite);
    notice.banner = banner.gameObject();
    notice.message = text;
    banner.gameObject().SetActive(false);
}

}  // namespace content
