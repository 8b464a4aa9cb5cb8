// A first start in an empty data folder: the files the program needs get working defaults,
// so that it can be used at once. Files that exist are never touched.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/durable-files.h"
#include "platform/files.h"
#include "settings/globals.h"
#include "settings/settings.h"

namespace settings {

// What a club starting out would set: the colour preset, four lanes with drivers 1-4,
// German, a five-light start with a five-second countdown, times in minutes.
static void SetDefaultColours(Settings& s) {
  SetColourPreset(s);
  s.ColourDisplay = true;
}

static void SetDefaultProgrammes(Settings& s) {
  s.TrainingTime = 5;
  s.LapRaceLaps = 20;
  s.TimeRaceTime = 5;
  s.SeriesHeatTarget = 3;
  s.QualifyingTime = 2;
  s.RunsCount = 4;
  s.RunsHeatTarget = 3;
  s.TrainingKind3Value = 100;
  s.PanelStyle = 1;
  s.QualifyingPanelStyle = 1;
  s.SeriesLimitKind = 1;
  s.LapRaceEndRule = 1;
  s.QualifyingLane = 1;
  s.TrainingPause = 60;
  s.PreparationTime = 60;
  s.PracticeTime = 60;
  s.PostRaceWait = 10;
  s.HeatResultWait = 10;
  s.WatchdogSeconds = 30;
}

static void SetDefaultStart(Settings& s) {
  s.StartProcedure = 5;
  s.CountdownSeconds = 5;
  s.RandomCountdownMin = 2;
  s.RandomCountdownMax = 5;
  s.PowerOnDelay = 3;
  s.StartLightMode = 3;
  s.SignalToneMs = 500;
  s.RunOutSeconds = 0;
  s.TrackCallKey = true;
  s.InterfaceExtended = true;
}

void SetDefaults() {
  settings = Settings{};
  Settings& s = settings;
  s.Words.fill(0);
  SetDefaultColours(s);
  SetDefaultProgrammes(s);
  SetDefaultStart(s);
  s.StoredInterfaceKind = 0;
  s.CurrentTrack = 1;
  s.TrackLaneCount = 4;
  s.LaneCount = 4;
  s.LaneCountOverride = 0;
  s.SettingsRevision = kSettingsRevision;
  s.LinesPerPage = 60;
  for (int lane = 1; lane <= 4; ++lane) s.LaneDriver[lane] = lane;
  s.Language = 1;
  s.PrinterPort = 1;
  s.AutoPrintList = 1;
  s.PrintListKind = 1;
  s.AutoSaveList = 1;
  s.DriverFieldMode = 0;
  s.PrintOption1 = true;
}

static bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Under a temporary name first: a copy cut short by a full disk or a kill never stands as
// the file.
static bool CopyInstalledFile(const char* name) {
  std::ifstream in(platform::InstalledDataPath(name), std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  return !in.bad() && platform::ReplaceFileDurably(name, bytes) == 0;
}

static bool WriteServiceFile() {
  return platform::ReplaceFileDurably(kServiceFile, std::string(kDefaultAccessCode) + "\r\n") == 0;
}

bool PrepareDataFolder() {
  bool ok = true;
  if (!Exists(platform::DataPath("ZOK.INI"))) {
    Settings kept = settings;
    SetDefaults();
    ok = CreateSettingsFile() && ok;
    settings = kept;
    SettingsFileNew = true;
  }
  if (!Exists(platform::DataPath("SPRACHEN.TXT"))) ok = CopyInstalledFile("SPRACHEN.TXT") && ok;
  if (!Exists(platform::DataPath("BAHN.DAT")))
    ok = firstStartHooks.WriteFirstTrackFile != nullptr &&
         firstStartHooks.WriteFirstTrackFile(platform::DataPath("BAHN.DAT")) && ok;
  if (!Exists(platform::DataPath(kServiceFile))) ok = WriteServiceFile() && ok;
  return ok;
}

}  // namespace settings
