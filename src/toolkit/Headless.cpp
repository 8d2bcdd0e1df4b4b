/*
 * Holds one flag for the whole program, false until setHeadless changes it.
 */
#include "Headless.h"
namespace tottle {
namespace {
bool isHeadless = false;
}
void setHeadless(bool on) {
    isHeadless = on;
}
bool headless() {
    return isHeadless;
}
} // namespace tottle
