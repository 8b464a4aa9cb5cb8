// The promise that no stored heat is lost: a writer killed at any instant, a full disk and a
// read-only data folder. Each writer is a child process running the real file code.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "core/globals.h"
#include "drivers/globals.h"
#include "event-helpers.h"
#include "results/globals.h"
#include "support/screen-text.h"

namespace resultstest {
namespace {

constexpr int kHeats = 12;

int EnvCount(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

// Runs body in a child process that ends with body's exit code; its pipe's bytes go to out.
template <typename Body>
pid_t StartChild(int& read_end, Body body) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    int code = 99;
    try {
      code = body(fds[1]);
    } catch (...) {
      code = 98;
    }
    ::_exit(code);
  }
  ::close(fds[1]);
  read_end = fds[0];
  return pid;
}

std::string ReadAll(int fd) {
  std::string bytes;
  char buffer[256];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
  ::close(fd);
  return bytes;
}

// The first count bytes, fewer when the writer ends before them.
std::string ReadCount(int fd, size_t count) {
  std::string bytes;
  char byte;
  while (bytes.size() < count && ::read(fd, &byte, 1) == 1) bytes += byte;
  return bytes;
}

int ExitCode(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Heats 1..n of four drivers, one byte to the pipe after each stored heat.
int WriteHeats(int pipe, int from, int to) {
  for (int h = from; h <= to; ++h) {
    if (!StoreHeat(h)) return 1;
    const char done = static_cast<char>(h);
    if (::write(pipe, &done, 1) != 1) return 2;
  }
  return 0;
}

int menus_offered = 0;

// What a restart finds: the heats restored (0 when nothing is offered), with the race data
// file checked to hold exactly whole groups of heats 1..that heat.
int RestoredHeats() {
  ResetEvent();
  menus_offered = 0;
  results::restoreHooks.ResultsMenu = [] { ++menus_offered; };
  results::RestoreStoredEvent();
  if (menus_offered == 0) return 0;
  const int heats = core::Race.HeatNumber;
  EXPECT_EQ(drivers::ResultEntryCount, kHeatDrivers);
  for (int i = 1; i <= kHeatDrivers; ++i) {
    const results::DriverResult& r = results::DriverResults[i];
    EXPECT_EQ(r.TotalDistance, DistanceAfter(heats, r.DriverNo)) << int(r.DriverNo);
  }
  results::EventDataFile file;
  EXPECT_TRUE(results::OpenEventData(1, file));
  EXPECT_EQ(file.Bytes.size() % results::kRecordSize, 0u);
  int64_t p = 2 + 2 * kHeatDrivers;
  results::DataRecord r;
  for (int h = 1; h <= heats; ++h)
    for (int l = 1; l <= kHeatDrivers; ++l) {
      for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(file.Read(p++, r) && r.Kind == results::kLaneData && r.Key == l &&
                    r.ExtraB == h)
            << "heat " << h << " lane " << l;
      }
      for (int k = 1; k <= HeatLaps(h, l); ++k) {
        EXPECT_TRUE(file.Read(p++, r) && r.Kind == results::kLap && r.Key == l);
      }
    }
  EXPECT_EQ(p, file.Records()) << "records behind the last stored heat";
  return heats;
}

using Crash = ResultsFilesTest;

TEST_F(Crash, AKilledWriterLeavesExactlyTheHeatsItFinished) {
  const int runs = EnvCount("KARVELON_CRASH_RUNS", 60);
  std::mt19937 random(20261213);
  // How long one heat's writing takes, to spread the kills over it.
  EnterDrivers(kHeatDrivers);
  int fd = -1;
  auto begin = std::chrono::steady_clock::now();
  pid_t pid = StartChild(fd, [](int pipe) { return WriteHeats(pipe, 1, kHeats); });
  ASSERT_EQ(ReadAll(fd).size(), size_t{kHeats});
  ASSERT_EQ(ExitCode(pid), 0);
  const auto heat_span = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - begin)
                             .count() /
                         kHeats;
  EXPECT_EQ(RestoredHeats(), kHeats);

  int torn_chances = 0;
  for (int run = 0; run < runs; ++run) {
    SCOPED_TRACE(run);
    results::DeleteEventFiles(1);
    ResetEvent();
    EnterDrivers(kHeatDrivers);
    pid = StartChild(fd, [](int pipe) { return WriteHeats(pipe, 1, kHeats); });
    // Aim at a random instant of a random heat: wait until the heats before it are stored,
    // so a machine faster or slower than the measuring run still kills inside the writing.
    std::string done = ReadCount(fd, static_cast<size_t>(random() % kHeats));
    std::this_thread::sleep_for(std::chrono::microseconds(random() % (heat_span + 1)));
    ::kill(pid, SIGKILL);
    done += ReadAll(fd);
    const int code = ExitCode(pid);
    const int finished = static_cast<int>(done.size());
    const int restored = RestoredHeats();
    // Killed after the series data file was renamed, before the child said so: stored.
    EXPECT_TRUE(restored == finished || (restored == finished + 1 && code == -SIGKILL))
        << finished << " finished, " << restored << " restored";
    if (code == -SIGKILL && finished < kHeats) ++torn_chances;
  }
  EXPECT_GT(torn_chances, runs / 2);  // most kills landed inside the writing
}

// A hook that watches the screen for a text while the program waits for a key.
std::string watched;
bool seen = false;
int WatchScreen() {
  for (int r = 1; r <= 25 && !seen; ++r)
    seen = testsupport::Row(r).find(watched) != std::string::npos;
  return -1;
}

// Heats until the first refused write; exit code: the heat that failed, 0 when none did.
// The report must have named the file on the screen.
// Each report waits for a key, which comes a second later, so the hook sees the screen.
void Watch(const std::string& text) {
  platform::test::Reset();
  platform::AddWakeHook(WatchScreen);
  platform::test::PushKeyAt(platform::test::ClockMs() + 1000, platform::test::kEnter);
  watched = text;
  seen = false;
}

int HeatsUntilRefused(int first, int last) {
  for (int h = first; h <= last; ++h) {
    RunHeat(h);
    AccumulateHeat(h);
    Watch(results::EventDataName(1));
    const bool event_data = results::WriteEventData();
    const bool event_seen = seen;
    Watch(results::kSeriesWriteLabel);
    const bool series_data = results::SaveEventResults(1);
    if (event_data && series_data) continue;
    if ((!event_data && !event_seen) || (!series_data && !seen)) return 100;  // not reported
    return h;
  }
  return 0;
}

TEST_F(Crash, AFullDiskIsReportedAndKeepsWhatWasStored) {
  EnterDrivers(kHeatDrivers);
  for (int h = 1; h <= 3; ++h) ASSERT_TRUE(StoreHeat(h));
  const std::string event_data = Contents("ZOKDATEN.001");
  const std::string series_data = Contents("SR_DATEN.001");
  int fd = -1;
  // The disk fills during the append of heat 4; the series data file does not fit either.
  const rlim_t limit = event_data.size() + 100;
  const pid_t pid = StartChild(fd, [limit](int) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit l{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &l);
    return HeatsUntilRefused(4, 6);
  });
  ReadAll(fd);
  EXPECT_EQ(ExitCode(pid), 4);
  // What did get in of the append was taken back: the next heat starts on a record boundary.
  const std::string after = Contents("ZOKDATEN.001");
  ASSERT_EQ(after.size(), event_data.size());
  EXPECT_EQ(after.substr(10 * 12), event_data.substr(10 * 12));
  EXPECT_EQ(Contents("SR_DATEN.001"), series_data);
  EXPECT_FALSE(Exists("SR_DATEN.001.NEU"));
  EXPECT_EQ(RestoredHeats(), 3);
}

TEST_F(Crash, AFullDiskForTheSeriesDataKeepsTheOldFile) {
  EnterDrivers(kHeatDrivers);
  for (int h = 1; h <= 2; ++h) ASSERT_TRUE(StoreHeat(h));
  const std::string series_data = Contents("SR_DATEN.001");
  int fd = -1;
  const pid_t pid = StartChild(fd, [](int) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Heat 3's groups still fit in the race data file; the new series data file does not.
    const rlimit l{1100, 1100};
    ::setrlimit(RLIMIT_FSIZE, &l);
    return HeatsUntilRefused(3, 3);
  });
  ReadAll(fd);
  EXPECT_EQ(ExitCode(pid), 3);
  EXPECT_EQ(Contents("SR_DATEN.001"), series_data);
  EXPECT_FALSE(Exists("SR_DATEN.001.NEU"));
  EXPECT_EQ(RestoredHeats(), 2);  // heat 3's groups are cut off again
}

TEST_F(Crash, AReadOnlyFolderIsReportedAndChangesNothing) {
  EnterDrivers(kHeatDrivers);
  for (int h = 1; h <= 2; ++h) ASSERT_TRUE(StoreHeat(h));
  const std::string event_data = Contents("ZOKDATEN.001");
  const std::string series_data = Contents("SR_DATEN.001");
  const bool root = ::geteuid() == 0;
  // Root writes anywhere: the writer then runs as nobody.
  ::chmod(dir_.c_str(), root ? 0755 : 0555);
  for (const char* name : {"ZOKDATEN.001", "SR_DATEN.001"}) ::chmod(PathOf(name).c_str(), 0444);
  int fd = -1;
  const pid_t pid = StartChild(fd, [root](int) {
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 97;
    return HeatsUntilRefused(3, 4);
  });
  ReadAll(fd);
  const int code = ExitCode(pid);
  ::chmod(dir_.c_str(), 0755);
  for (const char* name : {"ZOKDATEN.001", "SR_DATEN.001"}) ::chmod(PathOf(name).c_str(), 0644);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(Contents("ZOKDATEN.001"), event_data);
  EXPECT_EQ(Contents("SR_DATEN.001"), series_data);
  EXPECT_EQ(RestoredHeats(), 2);
}

}  // namespace
}  // namespace resultstest
