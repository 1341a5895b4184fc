/*
 * Replaces the C allocation functions with versions that add one to a shared atomic counter and
 * pass the request on to glibc's own entry points. Freeing is forwarded without touching the
 * counter, so the total measures requests made, not memory in use. In a sanitized build none of
 * these replacements is compiled.
 */
#include "MallocCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BS_SANITIZED_MALLOC 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BS_SANITIZED_MALLOC 1
#endif

#ifdef BS_SANITIZED_MALLOC
// The address sanitizer owns malloc: nothing is counted, and the count says so.
long long MallocCount() {
    return -1;
}
#else
extern "C" {
// The wrappers must call these names: calling malloc from inside malloc would recurse without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* p);
}

namespace {
std::atomic<long long> mallocs{0};

void Count() {
    mallocs.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

long long MallocCount() {
    return mallocs.load(std::memory_order_relaxed);
}

extern "C" {
void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    Count();
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
void* memalign(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    // With 8-byte pointers an alignment of 24 passes the first test, but 24 & 23 is 16, so it is
    // refused, uncounted.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    Count();
    void* p = __libc_memalign(alignment, size);
    // A failed request has been counted by now, and *out keeps its old value.
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(std::size_t size) {
    Count();
    return __libc_valloc(size);
}
void* pvalloc(std::size_t size) {
    Count();
    return __libc_pvalloc(size);
}
}
#endif
