#pragma once
// Whether a device that may be a gamepad is there, asked of the files the
// system keeps and without SDL: SDL's game controllers (the library, its
// thirty companions, its device threads) start only once one is.
#include "DeviceWatch.h"

#include <string>
#include <vector>

namespace tottle {

// Whether the device file NAME (in /dev or /dev/input) may be a gamepad:
//   js*      a joystick file: yes;
//   event*   an input device with a joystick's or a gamepad's buttons, as
//            the kernel lists its keys (SYS/input/NAME/device/capabilities/key);
//   hidraw*  a raw HID device of Valve's, whose controllers SDL reads through
//            such files and which the kernel may give no input device;
// and yes for any of them that the system does not describe (SYS lacks it).
// SYS is the system's device classes, /sys/class.
bool mayBeAPad(const std::string& name, const std::string& sys = "/sys/class");

// Whether a file in one of the folders may be a gamepad; a folder that is not
// there holds none.
bool anyPadDevice(const std::vector<DeviceWatch::Folder>& folders,
                  const std::string& sys = "/sys/class");

// The key list of capabilities/key (hexadecimal words, the highest first):
// whether it holds a joystick's or a gamepad's button.
bool listsPadButtons(const std::string& keys);

} // namespace tottle
