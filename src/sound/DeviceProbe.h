#pragma once

namespace tottle {

// Called on the audio thread after each buffer is handed to the device, with
// its length in frames and the device's rate and channels: for measuring.
using DeviceProbe = void (*)(int frames, int rate, int channels);
void setDeviceProbe(DeviceProbe probe);

} // namespace tottle
