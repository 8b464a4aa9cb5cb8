// The operating system's serial devices behind COM1 and COM2 (termios).
#pragma once

#include <string>

#include "link/serial-device.h"

namespace platform {

extern const lnk::DeviceOps kSerialDevice;

// The device COM port 1 or 2 uses when the command line names none: the USB serial
// adapters in a stable order (by id), then the built-in ports; empty when there is none.
std::string DefaultSerialTarget(int port);

}  // namespace platform
