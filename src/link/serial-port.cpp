// The serial port driver on top of a bound device (serial-device.h). The device takes the
// place of the UART and its receive interrupt: bytes are moved from it into the ring when
// the ring has run empty, so a reader that keeps up sees every byte in arrival order.
#include "link/serial-port.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "link/serial-device.h"
#include "link/termios-device.h"
#include "platform/console.h"

namespace lnk {

namespace {

// Which ports the driver serves; an IRQ of 0 marks a port it does not support.
constexpr std::array<int, kMaxPort + 1> kPortIrq{0, 4, 3, 0, 0};

struct PortState {
  bool open = false;
  std::vector<uint8_t> ring;
  uint16_t head = 0;               // where the next received byte goes
  uint16_t tail = 0;               // the next byte the program takes
  const DeviceOps* ops = nullptr;  // null while no device is attached
  int fd = -1;                     // watched by the idle wait
};

std::array<PortState, kMaxPort + 1> ports;
std::array<LineSettings, kMaxPort + 1> lines;

struct Binding {
  const DeviceOps* ops = nullptr;
  std::string target;
};
std::array<Binding, kPorts + 1> bindings;

bool ValidPort(int port) {
  return port >= 1 && port <= kMaxPort;
}

void ReportUartError(int port, const char* what) {
  platform::PutText("UART Fehler: Schnittstelle " + std::to_string(port) + what);
  platform::MoveCursor(1, platform::CursorRow() + 1);
}

uint16_t RingSize(const PortState& p) {
  return static_cast<uint16_t>(p.ring.size());
}

uint16_t RingFree(const PortState& p) {
  int size = RingSize(p);
  int used = (p.head - p.tail + size) % size;
  return static_cast<uint16_t>(size - 1 - used);
}

void DetachDevice(int port) {
  PortState& p = ports[port];
  if (!p.ops) return;
  if (p.fd >= 0) platform::UnwatchFd(p.fd);
  p.ops->close(port);
  p.ops = nullptr;
  p.fd = -1;
}

// Moves what the device has into the free room of the ring, each byte stored before head
// moves past it.
void FillRing(int port) {
  PortState& p = ports[port];
  std::array<uint8_t, 256> chunk;
  while (p.ops) {
    int room = std::min<int>(RingFree(p), static_cast<int>(chunk.size()));
    if (room == 0) return;
    int n = p.ops->read(port, chunk.data(), room);
    if (n < 0) {
      DetachDevice(port);
      return;
    }
    for (int i = 0; i < n && i < room; ++i) {
      p.ring[p.head] = chunk[i];
      p.head = static_cast<uint16_t>((p.head + 1) % RingSize(p));
    }
    if (n < room) return;
  }
}

}  // namespace

void BindPort(int port, const DeviceOps* ops, const std::string& target) {
  if (port < 1 || port > kPorts) return;
  bindings[port] = Binding{ops, target};
}

const DeviceOps* BoundOps(int port) {
  if (port < 1 || port > kPorts) return nullptr;
  return bindings[port].ops;
}

const std::string& BoundTarget(int port) {
  static const std::string kNone;
  if (port < 1 || port > kPorts) return kNone;
  return bindings[port].target;
}

void BindSerialDevices(const std::string& com1, const std::string& com2) {
  auto pick = [](const std::string& given, const std::string& other) {
    if (!given.empty()) return given;
    for (const std::string& name : lnk::SerialDeviceCandidates()) {
      if (other.empty() || !lnk::SameSerialDevice(name, other)) return name;
    }
    return std::string();
  };
  std::string target1 = pick(com1, com2);
  std::string target2 = pick(com2, target1);
  BindPort(1, &lnk::kSerialDevice, target1);
  BindPort(2, &lnk::kSerialDevice, target2);
}

uint16_t BaudDivisor(uint32_t baud) {
  if (baud == 0) return 0;
  return static_cast<uint16_t>(115200 / baud);
}

uint8_t LineControlValue(int parity, int data_bits, int stop_bits) {
  return static_cast<uint8_t>((((stop_bits - 1) * 4) | (data_bits - 5) | (parity * 8)) & 0x3F);
}

void SetLineParameters(int port, uint32_t baud, int parity, int data_bits, int stop_bits) {
  if (!ValidPort(port)) return;
  lines[port] = LineSettings{baud, parity & 7, data_bits, stop_bits};
}

const LineSettings& PortLine(int port) {
  static const LineSettings kDefault;
  return ValidPort(port) ? lines[port] : kDefault;
}

void OpenPort(int port, uint16_t size, uint8_t /*fifo_control*/) {
  if (ValidPort(port) && ports[port].open) {
    ReportUartError(port, " bereits aktiviert!");
    return;
  }
  if (!ValidPort(port) || kPortIrq[port] == 0) {
    ReportUartError(port, " (noch) nicht unterst\x81tzt!");
    return;
  }
  PortState& p = ports[port];
  p.open = true;
  p.ring.assign(std::max<uint16_t>(size, 2), 0);
  p.head = p.tail = 0;
  // The operating system's driver handles the receive FIFO; the control value has no use.
  const DeviceOps* ops = BoundOps(port);
  if (ops && ops->open(port, BoundTarget(port))) {
    p.ops = ops;
    p.fd = ops->wait_fd(port);
    if (p.fd >= 0) platform::WatchFd(p.fd);
  }
}

bool ReadByte(int port, char& c) {
  if (!ValidPort(port) || !ports[port].open) return false;
  PortState& p = ports[port];
  if (p.tail == p.head) FillRing(port);
  if (p.tail == p.head) return false;
  c = static_cast<char>(p.ring[p.tail]);
  p.tail = static_cast<uint16_t>((p.tail + 1) % RingSize(p));
  return true;
}

void WriteByte(int port, char c) {
  if (!ValidPort(port) || !ports[port].open || !ports[port].ops) return;
  ports[port].ops->write(port, static_cast<uint8_t>(c));
}

void ClosePort(int port) {
  if (!ValidPort(port) || !ports[port].open) {
    ReportUartError(port, " nicht aktiv!");
    return;
  }
  DetachDevice(port);
  PortState& p = ports[port];
  p.open = false;
  p.ring.clear();
  p.ring.shrink_to_fit();
  p.head = p.tail = 0;
}

void DropDTR(int port) {
  if (!ValidPort(port) || !ports[port].ops) return;
  if (ports[port].ops->drop_dtr) ports[port].ops->drop_dtr(port);
}

bool PortOpen(int port) {
  return ValidPort(port) && ports[port].open;
}

bool PortDeviceLost(int port) {
  return PortOpen(port) && !ports[port].ops;
}

void CloseAllPorts() {
  for (int port = 1; port <= kMaxPort; ++port) {
    if (!ports[port].open) continue;
    DropDTR(port);
    ClosePort(port);
  }
}

}  // namespace lnk
