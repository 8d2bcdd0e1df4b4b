/*
 * Builds a JSON array by hand, one entry per sound number from 0, each gain rounded to the nearest
 * whole percent (0.456 gives 46).
 */
#include "SoundDump.h"
#include "Sound.h"
#include "toolkit/Json.h"
#include "toolkit/SoundNumbers.h"
#include <cmath>

namespace tottle {

void dumpSound(Json& j, const TDGCAudio& audio) {
    std::string gains = "[";
    for (int n = 0; n < SoundCount; ++n)
        gains +=
            (n ? "," : "") + std::to_string(static_cast<int>(std::lround(audio.gain(n) * 100)));
    j.raw("gains", gains + "]");
}

} // namespace tottle
