#pragma once

namespace tottle {

// Hands the heap's free pages back to the system. The heap only gives back
// what lies at its top by itself: after the pictures of one scale go, the
// holes they leave between what stays would be kept.
void returnFreeMemory();

} // namespace tottle
