// A scripted device for COM ports: bytes the test queues arrive on the next read, bytes the
// program writes are collected, and the device can vanish.
#pragma once

#include <array>
#include <deque>
#include <string>

#include "link/serial-device.h"

namespace linktest {

struct FakePort {
  bool opened = false;
  bool fail_open = false;
  bool gone = false;
  int chunk = 1 << 30;  // bytes one read delivers at most
  int reads = 0;
  int dtr_drops = 0;
  int closes = 0;
  std::deque<uint8_t> input;
  std::string output;
};

inline std::array<FakePort, lnk::kPorts + 1> fake;

inline void ResetFake() {
  for (auto& p : fake) p = FakePort{};
}

inline void Feed(int port, const std::string& bytes) {
  for (char c : bytes) fake[port].input.push_back(static_cast<uint8_t>(c));
}

inline bool FakeOpen(int port, const std::string&) {
  if (fake[port].fail_open) return false;
  fake[port].opened = true;
  return true;
}

inline void FakeClose(int port) {
  fake[port].opened = false;
  ++fake[port].closes;
}

inline int FakeRead(int port, uint8_t* buffer, int max) {
  FakePort& p = fake[port];
  ++p.reads;
  if (p.gone) return -1;
  int n = 0;
  while (n < max && n < p.chunk && !p.input.empty()) {
    buffer[n++] = p.input.front();
    p.input.pop_front();
  }
  return n;
}

inline bool FakeWrite(int port, uint8_t byte) {
  fake[port].output.push_back(static_cast<char>(byte));
  return true;
}

inline int FakeWaitFd(int) {
  return -1;
}
inline void FakeDropDtr(int port) {
  ++fake[port].dtr_drops;
}

inline const lnk::DeviceOps kFakeDevice{"fake",    FakeOpen,   FakeClose,  FakeRead,
                                        FakeWrite, FakeWaitFd, FakeDropDtr};

}  // namespace linktest
