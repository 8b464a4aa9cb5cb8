// Sizing the lap store from free memory, and the bookkeeping cleared before anything runs.
//
// A process on Linux has no largest free block to ask for; what limits it is the memory the
// system can hand out without swapping, which the kernel estimates as MemAvailable.
#include <sys/sysinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/globals.h"
#include "app/start-up.h"
#include "core/globals.h"
#include "core/race-state.h"
#include "menus/menu.h"
#include "platform/console.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace app {

static int64_t MemAvailableBytes() {
  std::FILE* f = std::fopen("/proc/meminfo", "r");
  if (f == nullptr) return -1;
  char line[128];
  long long kib = -1;
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (std::sscanf(line, "MemAvailable: %lld kB", &kib) == 1) break;
  }
  std::fclose(f);
  return kib < 0 ? -1 : kib * 1024;
}

int64_t MeasureFreeMemory() {
  int64_t bytes = MemAvailableBytes();
  if (bytes >= 0) return bytes;
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  return static_cast<int64_t>(info.freeram) * info.mem_unit;
}

int32_t LapCapacityFor(int64_t free_bytes) {
  int64_t laps = (free_bytes - kTextBufferBytes) / kBytesPerLap;
  return static_cast<int32_t>(std::clamp<int64_t>(laps, INT32_MIN, core::kMaxLapCapacity));
}

static void WriteRow(int row, const std::string& text) {
  ui::WriteAt(1, row, text);
}

// Shown only when the first computation leaves no lap at all: the figures, a request to free
// memory, and a key before the program carries on.
static int32_t LowMemoryCapacity(MemoryProbe probe) {
  int64_t largest = probe();
  int64_t usable = largest - kReservedBytes - kTextBufferBytes;
  int64_t laps = std::clamp<int64_t>(usable / kBytesPerLap, INT32_MIN, INT32_MAX);
  ui::FullScreen();
  WriteRow(1, " Freier RAM :" + std::to_string(largest) + " Byte");
  WriteRow(2, " verwendbar :" + std::to_string(usable) + " Byte");
  WriteRow(4, " Daten pro Spur :" + std::to_string(laps) + " Byte bei " + "8" + " Spuren ");
  if (laps < 1) laps = 100;
  WriteRow(5, " - Zuwenig freier Speicher! Residente Programme auslagern ");
  WriteRow(6,
           " - Bitte Taste bet\x84"
           "tigen - ");
  ui::ReadMappedKey();
  platform::ClearWindow();
  return static_cast<int32_t>(laps);
}

// The start-up values of the race state: nothing from the interface yet, no race run.
static void ClearRaceBookkeeping() {
  core::Race = core::RaceState{};
  core::Lanes = core::LaneState{};
  for (int lane = 1; lane <= core::kMaxLanes; ++lane) {
    core::Lanes.BestLapTime[lane] = core::kNoBestLap;
    core::Lanes.DriverBest[lane] = core::kNoBestLap;
  }
  HighestRaceDataFile = 1;
}

void AllocateMemory(MemoryProbe probe) {
  int32_t capacity = LapCapacityFor(probe());
  ui::ClearTexts();
  if (capacity < 1) capacity = LowMemoryCapacity(probe);
  // A second measurement can find more than the first; the store never exceeds its cap.
  core::AllocateLapStore(capacity);
  ClearRaceBookkeeping();
  ui::menu = ui::MenuState{};
  ui::menu.MenuChoice[1] = 1;
  settings::settings.StartLightMode = 3;
  ui::HideCursor();
}

}  // namespace app
