#pragma once
// The living 3D world: in each scene of the world, in the order the game reaches them, the
// characters with their waypoints and props. The jungle has trees with climbing logs and decks
// that the monkeys climb and shake; the savanna neanderthals that wander, by a water hole; the
// cave country the worker with its wood pile, fire place and fire; the farmland the farmer with
// its route through the sunflower patches, and a pond with floating things. Each scene gets its
// navigation mesh, built with Recast from its ground and obstacles (and kept beside the store for
// the next start, see NavMeshCache), and a crowd over it; out of sight, a scene costs little
// (SceneInView).
#include "content/SceneParts.h"

namespace content {

// Builds into parts.scenes (index = scene level - 1), each of which must have a child named
// "Ground" with a mesh; a scene without one is left empty, with a warning. With no scenes at all
// it builds nothing and warns. Also sets up the main camera's depth and normals textures.
void BuildCharacters(SceneParts& parts);

}  // namespace content
