// A save killed at any instant leaves the old file or the new one, never a short one: a child
// process saves the real file in a loop, alternating two contents, and is killed with
// SIGKILL at random instants.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "drivers-fixture.h"
#include "drivers/globals.h"
#include "drivers/track-file.h"
#include "settings/globals.h"

namespace {

using drivers_test::DriversTest;
using settings::settings;

constexpr int kKills = 16;

struct Saver {
  const char* file;
  void (*prepare)();         // in the test, before the child starts
  void (*save)(bool which);  // one save of content A or B
};

void SetDrivers(bool which) {
  drivers::DriverCount = which ? 20 : 9;
  for (int k = 1; k <= drivers::DriverCount; ++k) {
    drivers::DriverTable[k] = drivers_test::Driver(k, (which ? "B" : "A") + std::to_string(k));
  }
}

void PrepareTracks() {
  drivers::TrackEntry t = drivers_test::Track(1, "Bahn");
  std::vector<drivers::TrackEntry> tracks{t, t, t};
  drivers::WriteTracks(tracks);
  settings.CurrentTrack = 2;
}

const Saver kSavers[] = {
    {"FAHRER1.DAT", [] { drivers::SaveDrivers(1); },
     [](bool which) {
       SetDrivers(which);
       drivers::SaveDrivers(1);
     }},
    {"BAHN.DAT", PrepareTracks,
     [](bool which) {
       drivers::TrackData = drivers_test::Track(2, which ? "Zwei" : "Mitte", which ? 12.5 : 3);
       drivers::SaveTrack();
     }},
    {"BAHN.DAT", PrepareTracks,
     [](bool which) {
       std::vector<drivers::TrackEntry> tracks(which ? 18 : 2, drivers_test::Track(1, "Neu"));
       drivers::WriteTracks(tracks);
     }},
    {"ZOK.INI", [] {},
     [](bool which) {
       settings.LapRaceLaps = which ? 999 : 20;
       settings::SaveSettings();
     }},
    {"PFAD.INI", [] {},
     [](bool which) {
       settings.ResultPath = which ? "/var/lib/karvelon/ergebnisse/club" : "/tmp";
       settings::SaveResultPath();
     }},
};

class SaveKillTest : public DriversTest {
 protected:
  // The two contents the saver writes, taken by saving each once.
  std::string Content(const Saver& saver, bool which) {
    saver.save(which);
    return Contents(saver.file);
  }
};

TEST_F(SaveKillTest, AKillDuringASaveLeavesTheOldOrTheNewFile) {
  std::mt19937 random(20031121);
  for (const Saver& saver : kSavers) {
    saver.prepare();
    const std::string a = Content(saver, false), b = Content(saver, true);
    ASSERT_NE(a, b) << saver.file;
    int torn = 0, kills = 0;
    for (int k = 0; k < kKills; ++k) {
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        for (bool which = k % 2;; which = !which) saver.save(which);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(100 + random() % 2500));
      kill(child, SIGKILL);
      int status = 0;
      waitpid(child, &status, 0);
      kills += WIFSIGNALED(status) ? 1 : 0;
      std::string now = Contents(saver.file);
      if (now != a && now != b) {
        if (torn++ == 0) ADD_FAILURE() << saver.file << ": " << now.size() << " bytes";
      }
    }
    EXPECT_EQ(kills, kKills) << saver.file;
    EXPECT_EQ(torn, 0) << saver.file;
  }
}

}  // namespace
