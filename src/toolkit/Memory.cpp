/*
 * Hands heap memory back where glibc offers a call for it, and passes advice on whole pages to
 * madvise.
 */
#include "Memory.h"
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tottle {

void returnFreeMemory() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

void adviseWholePages(const void* at, std::size_t size, int advice) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(at);
    // The start rounds up and the end down: with 4096-byte pages, 5000 to 13000 becomes 8192 to
    // 12288.
    const std::uintptr_t from = (begin + page - 1) / page * page;
    const std::uintptr_t to = (begin + size) / page * page;
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, advice);
}

} // namespace tottle
