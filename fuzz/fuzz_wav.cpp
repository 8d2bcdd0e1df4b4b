// One WAV file of the sound library, as ParseWav reads it: a WavError for a
// bad file, and for a good one a format within the reader's limits.
#include "FuzzCheck.h"
#include "WavCheck.h"
#include "sound/Wav.h"
#include <cstddef>
#include <cstdint>

using namespace tottle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WavFormat f;
    try {
        f = ParseWav(data, size);
    } catch (const WavError& e) {
        FUZZ_CHECK(e.what()[0] != '\0');
        return 0;
    }
    fuzz::checkAcceptedWav(data, size, f);
    return 0;
}
