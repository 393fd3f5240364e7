#pragma once
// The designer's main scene, built in code: every object of the game, its layout and values.
namespace engine {
class World;
}

namespace content {

void BuildMainScene(engine::World& world);

}  // namespace content
