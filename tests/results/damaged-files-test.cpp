// Damaged race data files: cut short, bits flipped, counts and numbers out of every range.
// Every reader must take them without a crash, a hang or a read outside its tables (the
// sanitizer build makes the last visible). KARVELON_MUTATIONS sets the number of files.
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>

#include "core/globals.h"
#include "drivers/globals.h"
#include "event-helpers.h"
#include "results/globals.h"

namespace resultstest {
namespace {

int Mutations() {
  const char* text = std::getenv("KARVELON_MUTATIONS");
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 3000;
}

// One of the ways a file goes bad.
std::string Mutate(std::string bytes, std::mt19937& random) {
  auto pick = [&](size_t n) { return n == 0 ? size_t{0} : random() % n; };
  switch (random() % 6) {
    case 0:  // cut short anywhere
      bytes.resize(pick(bytes.size() + 1));
      break;
    case 1:  // a few bits flipped
      for (int k = 0, n = 1 + random() % 8; k < n && !bytes.empty(); ++k) {
        bytes[pick(bytes.size())] ^= static_cast<char>(1 << (random() % 8));
      }
      break;
    case 2:  // a count, key or lane byte at its extremes
      for (int k = 0, n = 1 + random() % 4; k < n && bytes.size() >= 12; ++k) {
        const size_t record = pick(bytes.size() / 12) * 12;
        const size_t field = std::vector<size_t>{1, 8, 9, 10, 11}[random() % 5];
        bytes[record + field] = static_cast<char>(random() % 2 ? 0xFF : 0x7F);
      }
      break;
    case 3:  // a real with a huge or tiny exponent, or negative
      for (int k = 0, n = 1 + random() % 4; k < n && bytes.size() >= 6; ++k) {
        const size_t at = pick(bytes.size() - 5);
        bytes[at] = static_cast<char>(random() % 2 ? 0xFF : 0x01);
        bytes[at + 5] ^= static_cast<char>(0x80);
      }
      break;
    case 4:  // garbage appended
      for (int k = 0, n = 1 + random() % 40; k < n; ++k)
        bytes.push_back(static_cast<char>(random()));
      break;
    default:  // records swapped around
      if (bytes.size() >= 24) {
        const size_t a = pick(bytes.size() / 12) * 12, b = pick(bytes.size() / 12) * 12;
        for (size_t i = 0; i < 12; ++i) std::swap(bytes[a + i], bytes[b + i]);
      }
      break;
  }
  return bytes;
}

class DamagedFiles : public ResultsFilesTest {
 protected:
  std::string Folder() const override {
    return ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : ::testing::TempDir();
  }
};

// Every reader of the race data files on whatever is on the disk.
void ReadEverything() {
  results::EventPartNo = 1;
  results::ReadEventHeaders();
  results::LoadEventResults(1);
  results::ReadEntryCount(1);
  int64_t position = 0;
  for (int key : {1, 3, 0, 255}) {
    results::ReadDriverHeatsWithLaps(1, 1, key, 12, position);
    results::ReadDriverHeats(1, 6, key, 12, position);
  }
  results::ReadQualifying();
  results::EventPartNo = 2;
  results::CombineEventParts();
  results::ApplyPartLaps();
  for (int lane = 1; lane <= 6; ++lane)
    results::SortLapList(lane, core::Lanes.LapCount[lane], true);
  results::RestoreStoredEvent();
}

TEST_F(DamagedFiles, EveryReaderTakesAnyFileSafely) {
  EnterDrivers(kHeatDrivers);
  results::Event.HeatsPlanned = 12;
  for (int h = 1; h <= 4; ++h) ASSERT_TRUE(StoreHeat(h));
  results::WriteQualifying();
  const std::string event_data = Contents("ZOKDATEN.001");
  const std::string series_data = Contents("SR_DATEN.001");
  const std::string qualifying = Contents("QUALI.DAT");

  std::mt19937 random(13122026);
  const int runs = Mutations();
  for (int run = 0; run < runs; ++run) {
    ResetEvent();
    results::restoreHooks.ResultsMenu = [] {};
    // Each report of a read error waits for a key; the keys left over go with the reset.
    for (int k = 0; k < 60; ++k) platform::test::PushKey(platform::test::kEnter);
    const int which = static_cast<int>(random() % 4);
    Write("ZOKDATEN.001", which == 0 || which == 3 ? Mutate(event_data, random) : event_data);
    Write("SR_DATEN.001", which == 1 || which == 3 ? Mutate(series_data, random) : series_data);
    Write("SR_DATEN.002", Mutate(series_data, random));
    Write("QUALI.DAT", which == 2 ? Mutate(qualifying, random) : qualifying);
    ASSERT_NO_THROW(ReadEverything()) << "run " << run;
    ASSERT_GE(drivers::ResultEntryCount, 0);
    ASSERT_LE(drivers::ResultEntryCount, results::kMaxEntries);
    ASSERT_GE(results::EventPartNo, 1);
    ASSERT_LE(results::EventPartNo, results::kMaxEventParts);
  }
}

}  // namespace
}  // namespace resultstest
