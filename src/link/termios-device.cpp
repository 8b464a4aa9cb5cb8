// COM ports on the operating system's serial devices through termios. libserialport would
// do for real adapters but refuses pseudo-terminals, which the tests and the serial
// bridges (socat, ser2net) present; termios serves both.
#include "link/termios-device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "link/serial-port.h"

namespace lnk {

namespace {

std::array<int, lnk::kPorts + 1> fds{-1, -1, -1};

bool ValidPort(int port) {
  return port >= 1 && port <= lnk::kPorts;
}

speed_t SpeedOf(uint32_t baud) {
  switch (baud) {
    case 300:
      return B300;
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    default:
      return B9600;
  }
}

tcflag_t DataBitsFlag(int bits) {
  switch (bits) {
    case 5:
      return CS5;
    case 6:
      return CS6;
    case 7:
      return CS7;
    default:
      return CS8;
  }
}

// Raw bytes, the port's line settings, no flow control, and reads that report a hang-up
// as end of file instead of as "nothing there" (VMIN 1 with a non-blocking descriptor).
bool ApplyLine(int fd, const lnk::LineSettings& line) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) return false;
  cfmakeraw(&t);
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  t.c_cflag |= DataBitsFlag(line.data_bits) | CREAD | CLOCAL | HUPCL;
  if (line.stop_bits == 2) t.c_cflag |= CSTOPB;
  if (line.parity & 1) t.c_cflag |= PARENB;
  if (line.parity == 1) t.c_cflag |= PARODD;
#ifdef CMSPAR
  if (line.parity == 5 || line.parity == 7) t.c_cflag |= CMSPAR;
  if (line.parity == 5) t.c_cflag |= PARODD;
#endif
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, SpeedOf(line.baud));
  cfsetospeed(&t, SpeedOf(line.baud));
  if (tcsetattr(fd, TCSANOW, &t) != 0) return false;
  tcflush(fd, TCIFLUSH);  // what arrived before the port was opened is stale
  return true;
}

void SetModemLines(int fd, int lines, bool on) {
  // Pseudo-terminals have no modem lines; their refusal does not matter.
  ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &lines);
}

bool Open(int port, const std::string& target) {
  if (!ValidPort(port) || target.empty()) return false;
  if (fds[port] >= 0) close(fds[port]);
  int fd = open(target.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  if (!isatty(fd) || !ApplyLine(fd, lnk::PortLine(port))) {
    close(fd);
    return false;
  }
  SetModemLines(fd, TIOCM_DTR | TIOCM_RTS, true);
  fds[port] = fd;
  return true;
}

void DropDtr(int port) {
  if (ValidPort(port) && fds[port] >= 0) SetModemLines(fds[port], TIOCM_DTR, false);
}

void Close(int port) {
  if (!ValidPort(port) || fds[port] < 0) return;
  tcdrain(fds[port]);  // the last command ("RESET;") still reaches the interface
  DropDtr(port);
  close(fds[port]);
  fds[port] = -1;
}

int Read(int port, uint8_t* buffer, int max) {
  if (!ValidPort(port) || fds[port] < 0) return -1;
  if (max <= 0) return 0;
  for (;;) {
    ssize_t n = read(fds[port], buffer, static_cast<size_t>(max));
    if (n > 0) return static_cast<int>(n);
    if (n == 0) return -1;  // hung up
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return -1;
  }
}

// Waits a little for room in the output buffer; a device that never takes the byte loses
// it instead of stopping the program.
bool Write(int port, uint8_t byte) {
  if (!ValidPort(port) || fds[port] < 0) return false;
  for (int tries = 0; tries < 3; ++tries) {
    ssize_t n = write(fds[port], &byte, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    pollfd p{fds[port], POLLOUT, 0};
    poll(&p, 1, 50);
  }
  return false;
}

int WaitFd(int port) {
  return ValidPort(port) ? fds[port] : -1;
}

std::vector<std::string> SortedEntries(const std::filesystem::path& dir, std::string_view prefix) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) names.push_back(entry.path().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

const lnk::DeviceOps kSerialDevice{"serial", Open, Close, Read, Write, WaitFd, DropDtr};

std::vector<std::string> SerialDeviceCandidates() {
  std::vector<std::string> candidates = SortedEntries("/dev/serial/by-id", "");
  if (candidates.empty()) {
    candidates = SortedEntries("/dev", "ttyUSB");
    for (auto& name : SortedEntries("/dev", "ttyACM")) candidates.push_back(name);
  }
  for (const char* builtin : {"/dev/ttyS0", "/dev/ttyS1"}) {
    std::error_code ec;
    if (std::filesystem::exists(builtin, ec)) candidates.push_back(builtin);
  }
  return candidates;
}

bool SameSerialDevice(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec_a, ec_b;
  auto real_a = std::filesystem::canonical(a, ec_a);
  auto real_b = std::filesystem::canonical(b, ec_b);
  return !ec_a && !ec_b && real_a == real_b;
}

}  // namespace lnk
