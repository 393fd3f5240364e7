/*
 * Creates each of the two materials on first use and hands the same object to all callers, so
 * changing one affects everything drawn with it.
 */
#include "content/art/Palette.h"

#include <memory>

namespace content::art {

engine::MaterialPtr Palette::Material() {
    static const auto material = std::make_shared<engine::Material>(engine::Material{"art"});
    return material;
}

engine::MaterialPtr Palette::PictureMaterial() {
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>(engine::Material{"picture"});
        m->unlit = true;
        return m;
    }();
    return material;
}

}  // namespace content::art
