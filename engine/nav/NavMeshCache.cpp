/*
 * Saves a baked mesh's tile bytes behind a header and reads them back only if the header fits. Key
 * folds stamp, settings and geometry into one number that Store writes and Load compares. The same
 * Hash also guards the bytes themselves against damage.
 */
#include "engine/nav/NavMeshCache.h"

#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Load refuses files that start differently, so changing these bytes turns away older files.
constexpr std::array<char, 8> kMagic{'T', 'W', 'N', 'A', 'V', 'M', 'S', '1'};

// The file: magic, key, size of the mesh's bytes, their hash, then the bytes.
struct Header {
    // Written to disk as raw memory, so the order and sizes of these fields are the file format.
    std::array<char, 8> magic;
    std::uint64_t key;
    std::uint64_t size;
    std::uint64_t hash;
};

template <class T>
std::uint64_t HashValues(const std::vector<T>& values, std::uint64_t hash) {
    // The count goes in first to keep list borders distinct: {1,2},{3} and {1},{2,3} would
    // otherwise hash alike.
    const std::uint64_t count = values.size();
    hash = NavMeshCache::Hash(&count, sizeof(count), hash);
    return values.empty() ? hash
                          : NavMeshCache::Hash(values.data(), values.size() * sizeof(T), hash);
}

}  // namespace

// Passing one result in as the next start equals hashing the joined bytes. Overflow wraps, as
// FNV-1a expects; size 0 returns the start value.
std::uint64_t NavMeshCache::Hash(const void* bytes, std::size_t size, std::uint64_t hash) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= p[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

std::uint64_t NavMeshCache::Key(const NavMeshInput& input, const NavMeshBuildSettings& settings,
                                std::uint64_t stamp) {
    std::uint64_t hash = Hash(&stamp, sizeof(stamp));
    // Hashes the raw struct, which works while it holds only four-byte values without padding or
    // pointers.
    hash = Hash(&settings, sizeof(settings), hash);
    hash = HashValues(input.groundVertices, hash);
    hash = HashValues(input.groundIndices, hash);
    hash = HashValues(input.obstacleVertices, hash);
    hash = HashValues(input.obstacleIndices, hash);
    // Boxes come last, so they need no count; a new NavBox field must be added here to affect the
    // key.
    for (const NavBox& box : input.boxes) {
        hash = Hash(&box.center, sizeof(box.center), hash);
        hash = Hash(&box.halfExtents, sizeof(box.halfExtents), hash);
        hash = Hash(&box.yawDegrees, sizeof(box.yawDegrees), hash);
    }
    return hash;
}

std::shared_ptr<NavMesh> NavMeshCache::Load(const std::filesystem::path& file, std::uint64_t key,
                                            const NavMeshBuildSettings& settings) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    Header header{};
    constexpr std::uint64_t kLargest = 64ull << 20;  // no mesh of ours comes near it
    // The size is checked before it is used to allocate, so a damaged header cannot ask for more
    // than 64 MiB.
    if (!in.read(reinterpret_cast<char*>(&header), sizeof(header)) || header.magic != kMagic ||
        header.key != key || header.size == 0 || header.size > kLargest)
        return nullptr;
    std::vector<unsigned char> data(header.size);
    // Short files fail the read, longer ones the peek, altered ones the hash.
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())) ||
        in.peek() != std::char_traits<char>::eof() || Hash(data.data(), data.size()) != header.hash)
        return nullptr;
    return NavMesh::FromTileData(data, settings);
}

// A cache that cannot be written costs the next start its time, nothing else: it is told as
// information, not as a warning.
bool NavMeshCache::Store(const std::filesystem::path& file, std::uint64_t key,
                         const NavMesh& mesh) {
    const std::vector<unsigned char> data = mesh.tileData();
    if (data.empty()) return false;
    const Header header{kMagic, key, data.size(), Hash(data.data(), data.size())};
    std::filesystem::path fresh = file;
    // Same folder as the target, so the rename stays within one file system.
    fresh += ".new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof(header));
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
        // Stream errors stick, so this one test covers opening, both writes and the flush. The
        // block closes the file before the rename.
        if (!out.flush()) {
            Log::info("navigation cache: could not write '" + fresh.string() + "'");
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(fresh, file, error);
    if (error) {
        Log::info("navigation cache: could not replace '" + file.string() +
                  "': " + error.message());
        // Runs after the message is logged, since it overwrites error.
        std::filesystem::remove(fresh, error);
        return false;
    }
    return true;
}

}  // namespace engine
