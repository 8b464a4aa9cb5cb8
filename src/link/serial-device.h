// What stands behind a COM port: the operating system's serial device, or the simulated
// interface inside the program. A struct of operations chosen when the port is bound.
#pragma once

#include <cstdint>
#include <string>

// The link's namespace is lnk: the name link is taken by the POSIX link() that <unistd.h>
// declares (GoogleTest includes it), and a namespace cannot share a name with a function.
namespace lnk {

constexpr int kPorts = 2;  // COM1, COM2

struct DeviceOps {
  const char* kind;  // "serial", "simulated"
  // Opens the device named by target with the port's line settings (PortLine, 9600 baud
  // 8N1 for the interface). False when it cannot be opened.
  bool (*open)(int port, const std::string& target);
  void (*close)(int port);  // drops DTR on a real device
  // Non-blocking: bytes available now, at most max; -1 when the device has gone.
  int (*read)(int port, uint8_t* buffer, int max);
  bool (*write)(int port, uint8_t byte);
  // A descriptor the idle wait can watch, or -1 (the simulated interface uses a wake hook).
  int (*wait_fd)(int port);
  // Clears DTR while the device stays open; may be null (nothing to drop).
  void (*drop_dtr)(int port) = nullptr;
};

// Binds COM port 1 or 2 to a device kind and target before the port is opened.
void BindPort(int port, const DeviceOps* ops, const std::string& target);
const DeviceOps* BoundOps(int port);
const std::string& BoundTarget(int port);

}  // namespace lnk
