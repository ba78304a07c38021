// This test binary's global operator new and delete: malloc and free, with one twist. The
// storage of an object marked with keep_when_freed is kept when it is deleted, and once
// reuse_for_next is called, handed to the next allocation of its size. A test can so place a
// new object exactly where a freed one was, as a long session's allocator does sooner or
// later, under any allocator and under AddressSanitizer (which never reuses an address).
#pragma once

#include <cstddef>

namespace desktop_testing::address_reuse {

void keep_when_freed(const void* object);
// The kept storage goes to the next allocation of `size` bytes.
void reuse_for_next(std::size_t size);
// Where the kept storage is; null when nothing was kept yet.
const void* kept();

} // namespace desktop_testing::address_reuse
