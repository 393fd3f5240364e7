/*
 * Keeps a world's canvases in the order they were added, dropping destroyed ones on each read, so
 * the returned references are live.
 */
#include "engine/ui/CanvasList.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

CanvasList& CanvasList::Of(World& world) {
    return world.Service<CanvasList>();
}

void CanvasList::Add(Canvas& canvas) {
    canvases_.emplace_back(canvas);
}

const std::vector<Ref<Canvas>>& CanvasList::canvases() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    return canvases_;
}

}  // namespace engine
