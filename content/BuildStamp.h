#pragma once
// BuildStamp: a number that tells one build of the game from another (the GNU build id the linker
// gives the program), for files the game derives from its own content and keeps between starts:
// a file made by another build is stale. 0 when the program carries no build id, in which case
// nothing should be kept.
#include <cstdint>

namespace content {

std::uint64_t BuildStamp();

}  // namespace content
