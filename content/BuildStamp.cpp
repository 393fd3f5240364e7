/*
 * Finds the GNU build id among the running program's note segments in memory and hashes its bytes
 * into one 64-bit number.
 */
#include "content/BuildStamp.h"

#include <elf.h>
#include <link.h>

#include <cstring>

#include "engine/nav/NavMeshCache.h"

namespace content {
namespace {

// The build id note of one loaded object's segments, hashed; 0 when it has none.
std::uint64_t BuildIdOf(const dl_phdr_info& info) {
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info.dlpi_phdr[i];
        if (segment.p_type != PT_NOTE) continue;
        const auto* at = reinterpret_cast<const unsigned char*>(info.dlpi_addr + segment.p_vaddr);
        const unsigned char* end = at + segment.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, at, sizeof(note));
            const unsigned char* name = at + sizeof(note);
            // Name and descriptor are each padded to 4 bytes. "GNU" with its terminating zero
            // fills 4, so the id starts right after it; a name of 5 bytes would take 8.
            const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 &&
                std::memcmp(name, "GNU", 4) == 0 && desc + note.n_descsz <= end)
                return engine::NavMeshCache::Hash(desc, note.n_descsz);
            at = desc + ((note.n_descsz + 3) & ~3u);
        }
    }
    return 0;
}

}  // namespace

std::uint64_t BuildStamp() {
    std::uint64_t found = 0;
    // The first object listed is the program itself.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            *static_cast<std::uint64_t*>(out) = BuildIdOf(*info);
            // A non-zero return ends the iteration, so the libraries listed later can't overwrite
            // the program's stamp.
            return 1;
        },
        &found);
    return found;
}

}  // namespace content
