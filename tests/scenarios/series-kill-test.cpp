// The real program killed in the middle of a heat series, once while a heat runs and once
// between two heats, and ended by the signals of a closed terminal or a shutting-down machine.
// Started again in the same folder it offers the heats that had ended, and list 1 ranks the
// drivers as the standings did before the kill.
//
// Every wait looks for text on the screen with a generous limit, so a slow machine only
// makes the test longer; nothing waits on a fixed guess of the program's speed.
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "drivers/driver-file.h"
#include "platform/files.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "tmux-session.h"

namespace {

constexpr int kDrivers = 4;
constexpr int kLimit = 90;  // seconds for any one screen to come

std::vector<std::string> Lines(const std::string& screen) {
  std::vector<std::string> lines;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A line of a viewer without the frame's sides.
std::string Trim(std::string s) {
  const std::string side = "\xE2\x94\x82";
  if (s.rfind(side, 0) == 0) s.erase(0, side.size());
  if (s.size() >= side.size() && s.compare(s.size() - side.size(), side.size(), side) == 0)
    s.erase(s.size() - side.size());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A ranking line: position, distance, and the rest (name and gaps). The distance is
// compared as a number: the standings show it whole, list 1 of a restored event with two
// decimals.
struct Ranked {
  int position = 0;
  double distance = -1;
  std::string rest;
  bool operator==(const Ranked&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Ranked& r) {
  return out << r.position << " | " << r.distance << " | " << r.rest;
}

// The ranking lines of a screen by position: those that name one of the drivers.
std::map<int, Ranked> RankingLines(const std::string& screen) {
  std::map<int, Ranked> out;
  for (const std::string& raw : Lines(screen)) {
    const std::string line = Trim(raw);
    for (int d = 1; d <= kDrivers; ++d) {
      const std::string name = "Fahrer" + std::to_string(d) + ".";
      const size_t at = line.find(name);
      if (at == std::string::npos) continue;
      Ranked r;
      std::istringstream head(line.substr(0, at));
      if (head >> r.position >> r.distance) {
        r.rest = line.substr(at);
        out[r.position] = r;
      }
    }
  }
  return out;
}

class SeriesKill : public scenario::TmuxSession {
 protected:
  void SetUp() override {
    scenario::TmuxSession::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The folder as a first start leaves it, with short heats and timed boxes.
    platform::SetDataDir(DataDir().string());
    ASSERT_TRUE(settings::PrepareDataFolder());
    ASSERT_TRUE(settings::LoadSettings());
    settings::Settings& s = settings::settings;
    s.InterfaceKind = 2;
    s.LaneCount = 4;
    s.TimeUnitSeconds = true;
    s.SeriesHeatTarget = 6;
    s.SeriesLimitKind = 3;
    s.PointsRanking = false;
    s.StandingsBeforeHeat = true;
    s.PostRaceWait = 4;  // also how long the standings stand before a heat
    s.HeatResultWait = 1;
    s.StartProcedure = 1;
    s.CountdownSeconds = 1;
    s.RandomCountdown = false;
    for (int lane = 1; lane <= 8; ++lane) s.LaneDriver[lane] = 0;
    ASSERT_TRUE(settings::SaveSettings());
    drivers::EnsureDriverFile(1);
    settings::settings = settings::Settings{};
  }

  void StartHere() { Start("--sound=off --simulate=club,lanes=4,cars=on,lap=1.5,seed=3"); }
  // With the sound card open (ALSA's file device stands in for it) and the live page serving:
  // their threads run when the signal comes.
  void StartWithCardAndWeb() {
    std::ofstream(dir_ / "asound.conf") << "pcm.null { type null }\n"
                                        << "pcm.default { type file slave.pcm \"null\" file \""
                                        << (dir_ / "tones.raw").string() << "\" format \"raw\" }\n";
    StartProgram(
        "env ALSA_CONFIG_PATH=" + (dir_ / "asound.conf").string() + " " + KARVELON_BINARY,
        "--dir " + DataDir().string() +
            " --sound=card --web 127.0.0.1:0 --simulate=club,lanes=4,cars=on,lap=1.5,seed=3");
  }

  // Waits for text; fails the test (and lets the caller stop) when it does not come.
  bool Await(const std::string& text) {
    if (WaitFor(text, kLimit)) return true;
    ADD_FAILURE() << "no \"" << text << "\" on the screen:\n" << Screen();
    return false;
  }

  // From the main menu: the series page, four drivers entered, the series started.
  bool StartSeries() {
    if (!Await("Rundenspeicher je Spur")) return false;
    Keys("Down Down Down Enter");
    if (!Await("Qualifikation")) return false;
    Keys("Enter");
    if (!Await("Meldeliste")) return false;
    for (int d = 1; d <= kDrivers; ++d) {
      Keys("Enter");
      if (!Await(std::to_string(d) + "   Fahrer" + std::to_string(d))) return false;
    }
    Keys("Escape");
    if (!Await("je Lauf    6 s")) return false;
    Keys("Down Down Enter");
    if (!Await("Laufplan")) return false;
    Keys("Enter");
    return true;
  }

  // Runs heats from the line-up of heat 1 up to the line-up of heat `heat`, keeping the
  // standings shown before it.
  bool RunUpTo(int heat) {
    for (int h = 1; h < heat; ++h) {
      if (!Await("Lauf starten")) return false;
      Keys("Enter");
      if (!Await(std::to_string(h) + " von " + std::to_string(kDrivers))) return false;
      if (!Await("Laufzeit")) return false;
    }
    // The standings before the line-up: the viewer with every driver.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kLimit);
    while (std::chrono::steady_clock::now() < until) {
      const std::string screen = Screen();
      if (screen.find("Lauf starten") != std::string::npos) break;
      if (RankingLines(screen).size() == kDrivers && screen.find("Laufzeit") == std::string::npos)
        standings_ = screen;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (standings_.empty()) ADD_FAILURE() << "no standings before heat " << heat;
    return !standings_.empty() && Await("Lauf starten");
  }

  void Kill(int signal = SIGKILL) {
    const int pid = ProgramPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, signal), 0);
    ASSERT_TRUE(WaitFor("rc=" + std::to_string(128 + signal), kLimit)) << Screen();
    testsupport::Shell(Tmux("kill-session -t k"));
    std::filesystem::remove(dir_ / "pid");
  }

  // Started again: the stored event in the results menu; the ranking lines of list 1 on
  // the screen.
  std::map<int, Ranked> RestoredList1() {
    StartHere();
    // The results menu: the lists, list 1, to the screen.
    if (!Await("Ergebnislisten")) return {};
    Keys("Enter");
    if (!Await("Liste 1 - Ergebnis")) return {};
    Keys("Enter");
    if (!Await("Bildschirm")) return {};
    Keys("Enter");
    // The viewer shows the list's head; Down brings the ranking lines in.
    std::map<int, Ranked> ranking;
    std::string shown;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kLimit);
    while (std::chrono::steady_clock::now() < until) {
      shown = Screen();
      for (const auto& [position, line] : RankingLines(shown)) ranking[position] = line;
      if (ranking.size() == kDrivers) return ranking;
      if (shown.find("Anz.Zeilen") != std::string::npos) Keys("Down");
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ADD_FAILURE() << "list 1 did not come:\n" << shown;
    return ranking;
  }

  void ExpectSameRanking(const std::map<int, Ranked>& list1) {
    EXPECT_EQ(list1, RankingLines(standings_)) << "standings before the kill:\n" << standings_;
  }

  std::string standings_;
};

TEST_F(SeriesKill, DuringAHeat) {
  StartHere();
  ASSERT_TRUE(StartSeries());
  ASSERT_TRUE(RunUpTo(3));
  Keys("Enter");
  ASSERT_TRUE(Await("3 von 4"));
  ASSERT_TRUE(Await("Laufzeit  0:0"));
  Kill();
  ExpectSameRanking(RestoredList1());
}

TEST_F(SeriesKill, BetweenHeats) {
  StartHere();
  ASSERT_TRUE(StartSeries());
  ASSERT_TRUE(RunUpTo(3));
  Kill();
  ExpectSameRanking(RestoredList1());
}

// Not a "Programm beenden": the race data files stay for the next start.
TEST_F(SeriesKill, TerminatingSignalsKeepTheHeats) {
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    StartWithCardAndWeb();
    if (signal == SIGTERM) {
      ASSERT_TRUE(Await("Rundenspeicher je Spur"));
      ASSERT_NE(Screen().find("Sound: card"), std::string::npos) << Screen();
      ASSERT_TRUE(StartSeries());
      ASSERT_TRUE(RunUpTo(2));
    } else {  // the series offered again, then the terminal closed once more
      ASSERT_TRUE(Await("Ergebnislisten"));
    }
    ASSERT_EQ(::kill(ProgramPid(), signal), 0);
    EXPECT_TRUE(WaitFor("RESTORED rc=" + std::to_string(128 + signal), kLimit)) << Screen();
    testsupport::Shell(Tmux("kill-session -t k"));
    std::filesystem::remove(dir_ / "pid");
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "ZOKDATEN.001"));
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "SR_DATEN.001"));
  }
  ExpectSameRanking(RestoredList1());
}

}  // namespace
