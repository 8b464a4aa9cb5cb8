// The operating system's serial devices behind COM1 and COM2 (termios).
#pragma once

#include <string>
#include <vector>

#include "link/serial-device.h"

namespace lnk {

extern const lnk::DeviceOps kSerialDevice;

// The devices a COM port may use when the command line names none, best first: the USB
// serial adapters in a stable order (by id), then the first two built-in ports.
std::vector<std::string> SerialDeviceCandidates();
// The same device under two names (a by-id link and its /dev/ttyUSB node).
bool SameSerialDevice(const std::string& a, const std::string& b);

}  // namespace lnk
