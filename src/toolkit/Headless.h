#pragma once

namespace tottle {
// In headless mode there is no screen and no sound device, and modal message
// boxes are answered at once.
void setHeadless(bool on);
bool headless();
} // namespace tottle
