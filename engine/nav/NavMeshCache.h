#pragma once
// NavMeshCache: a navigation mesh kept in a file, so a scene's mesh is baked once and read back at
// later starts. The file holds the mesh under a key, a hash of everything the mesh was built from
// (the caller's input, the build settings and a stamp of whatever else decides it, such as the
// build of the game): a file that holds another key is stale, one whose bytes do not add up is
// damaged, and both read as missing, for the caller to build the mesh again and store it.
//
// Lifetime: stateless; Load and Store are blocking file calls meant for scene loading. Store
// writes a new file beside the old one and then puts it in its place, so a reader never sees half
// a file.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshInput.h"

namespace engine {

class NavMeshCache {
public:
    // The key of a mesh built from `input` with `settings`; `stamp` folds in anything else the
    // mesh depends on.
    static std::uint64_t Key(const NavMeshInput& input, const NavMeshBuildSettings& settings,
                             std::uint64_t stamp);
    // The mesh stored in `file` under `key`; null when the file is missing, damaged or stale.
    static std::shared_ptr<NavMesh> Load(const std::filesystem::path& file, std::uint64_t key,
                                         const NavMeshBuildSettings& settings);
    // Keeps `mesh` in `file` under `key`; false (logged as information) when it could not be
    // written.
    static bool Store(const std::filesystem::path& file, std::uint64_t key, const NavMesh& mesh);

    // FNV-1a over bytes, continuing from `hash`.
    static std::uint64_t Hash(const void* bytes, std::size_t size,
                              std::uint64_t hash = 14695981039346656037ull);
};

}  // namespace engine
