// Whether a walkable mesh's bytes are safe to hand to Detour: it trusts them entirely, so a
// cache file altered with care (its checksum made good) could send it outside its buffers.
#pragma once

#include <vector>

namespace engine {

// The one-tile layout the builder writes, with every count, index and number in range.
bool nav_data_sound(const std::vector<unsigned char>& data);

} // namespace engine
