#pragma once
// CanvasList: every canvas of a world, in the order they were made, so hit testing finds them
// without walking every object of the world at each pointer event.
//
// Lifetime: one per world, made on first use by Of(world). A canvas joins when it is added to its
// object; a destroyed one reads null and is dropped at the next canvases().
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class World;

class CanvasList {
public:
    explicit CanvasList(World&) {}

    static CanvasList& Of(World& world);

    void Add(Canvas& canvas);
    // The live canvases; transient, valid until a canvas is added or destroyed.
    const std::vector<Ref<Canvas>>& canvases();

private:
    std::vector<Ref<Canvas>> canvases_;
};

}  // namespace engine
