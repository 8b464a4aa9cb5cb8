// Cost of the reply parser per received byte, from a device that always has passes ready:
// the path every race tick takes.
#include <benchmark/benchmark.h>

#include <string>

#include "core/globals.h"
#include "core/race-state.h"
#include "link/lap-counter-link.h"
#include "link/serial-device.h"
#include "link/serial-port.h"

namespace {

const std::string kStream = "S1000A1B2;S2000A1C7;S3000A2F0;H000A3000;C0;X1;";
size_t stream_pos = 0;

bool Open(int, const std::string&) {
  return true;
}
void Close(int) {}
int Read(int, uint8_t* buffer, int max) {
  for (int i = 0; i < max; ++i) {
    buffer[i] = static_cast<uint8_t>(kStream[stream_pos]);
    stream_pos = (stream_pos + 1) % kStream.size();
  }
  return max;
}
bool Write(int, uint8_t) {
  return true;
}
int Fd(int) {
  return -1;
}
const lnk::DeviceOps kStreamDevice{"stream", Open, Close, Read, Write, Fd};

void BM_PollReplyPerByte(benchmark::State& state) {
  lnk::BindPort(1, &kStreamDevice, "stream");
  lnk::OpenPort(1, 100, 0);
  core::Race = core::RaceState{};
  core::Race.ComPort = 1;
  for (auto _ : state) {
    lnk::PollReply(true);
    benchmark::DoNotOptimize(core::Race.Stamp[1]);
  }
  state.SetItemsProcessed(state.iterations());
  lnk::ClosePort(1);
}
BENCHMARK(BM_PollReplyPerByte);

}  // namespace

BENCHMARK_MAIN();
