#pragma once
#include <cstddef>

namespace tottle {

// Hands the heap's free pages back to the system. The heap only gives back
// what lies at its top by itself: after the pictures of one scale go, the
// holes they leave between what stays would be kept.
void returnFreeMemory();

// Gives the system advice (madvise's) on the whole pages that lie within the
// bytes [at, at + size): never on a page they share with other memory.
void adviseWholePages(const void* at, std::size_t size, int advice);

} // namespace tottle
