/*
 * Replaces the program's global allocation operators with malloc and free, plus a single slot that
 * can hold back one freed block. A block passes through in order: an address is marked, its delete
 * parks the storage, a size is armed, and the next plain allocation of that size takes the
 * storage. Each mark is used up by the first match. The aligned forms bypass the slot.
 */
#include "AddressReuse.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace desktop_testing::address_reuse {
namespace {

// Atomics: GL drivers and the audio thread allocate on threads of their own.
std::atomic<const void*> watched{nullptr};
std::atomic<void*> storage{nullptr};
std::atomic<std::size_t> reuse_size{0};

} // namespace

void keep_when_freed(const void* object) {
    watched = object;
}

// The size must equal what operator new is asked for, such as the sizeof of a class allocated
// singly.
void reuse_for_next(std::size_t size) {
    reuse_size = size;
}

const void* kept() {
    return storage;
}

void* allocate(std::size_t n) {
    std::size_t want = reuse_size.load();
    // The exchange lets only one thread claim the request. It is spent even when the slot is
    // empty, and the allocation then goes on to malloc.
    if (want != 0 && n == want && reuse_size.compare_exchange_strong(want, 0))
        if (void* p = storage.exchange(nullptr)) return p;
    // malloc may return null for 0 bytes, but operator new must not, so one byte is asked for.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void release(void* p) {
    const void* w = p;
    // Null is ruled out first, since it would match an unset mark. A failed exchange overwrites w,
    // which is why p is the pointer freed below.
    if (p && watched.compare_exchange_strong(w, nullptr)) {
        storage = p;
        return;
    }
    std::free(p);
}

} // namespace desktop_testing::address_reuse

using desktop_testing::address_reuse::allocate;
using desktop_testing::address_reuse::release;

void* operator new(std::size_t n) {
    return allocate(n);
}
void* operator new[](std::size_t n) {
    return allocate(n);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}
// The rest of the family, so that no block from the library's own operator new reaches the
// free() above: Mesa's shader compiler (LLVM) allocates through these too.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return allocate(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return operator new(n, t);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void* operator new(std::size_t n, std::align_val_t a) {
    const auto align = static_cast<std::size_t>(a);
    // aligned_alloc wants a multiple of the alignment: at 16, a request for 20 becomes 32, and one
    // for 0 becomes 16.
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align + (n ? 0 : align)))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return operator new(n, a);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
