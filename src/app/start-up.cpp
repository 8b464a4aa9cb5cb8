// Module set-up and the start-up sequence: memory, settings, texts, track and drivers, the
// resume check, the search for the interface with its kind and lane count and a dry run that
// settles the link, and the settings written back with what the interface told.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/globals.h"
#include "app/race-hooks.h"
#include "app/start-up.h"
#include "core/globals.h"
#include "core/race-clock.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "display/race-screen.h"
#include "drivers/driver-best.h"
#include "drivers/driver-file.h"
#include "drivers/track-file.h"
#include "link/lap-counter-link.h"
#include "link/serial-port.h"
#include "platform/console.h"
#include "platform/sound.h"
#include "programmes/globals.h"
#include "programmes/menu.h"
#include "programmes/programme-pages.h"
#include "programmes/qualifying.h"
#include "programmes/series-run.h"
#include "programmes/settings/settings-pages.h"
#include "race/race-run.h"
#include "results/globals.h"
#include "results/race-files.h"
#include "results/series-lists.h"
#include "results/standings.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace app {

using settings::settings;

// The results menu below the series page, levels 1 to 5.
constexpr int kRestoreMenu[] = {0, 1, 3, 1, 1, 1};

static void OfferRestoredResults() {
  ui::menu.MenuChoice = {};
  for (int level = 1; level <= 5; ++level) ui::menu.MenuChoice[level] = kRestoreMenu[level];
  if (programmes::programmeHooks.ResultsMenu != nullptr) programmes::programmeHooks.ResultsMenu();
}

// The toolkit remembers the cursor and starts white on black on a cleared screen; the
// serial driver closes its ports at exit whatever way the program ends; the race engine
// draws through the race screen and reads the personal bests from the driver file; the
// series pages open the race options page one level below their own; a restored event is
// shown in the results menu of the series.
static void SetUpModules() {
  ui::StartToolkit();
  lnk::InstallExitHook();
  InstallScreenHooks();
  InstallDriverHooks();
  programmes::programmeHooks.RaceOptionsPage = [] { programmes::RaceOptionsPage(4); };
  programmes::programmeHooks.RunSeries = programmes::RunSeries;
  programmes::programmeHooks.RunQualifying = programmes::RunQualifying;
  programmes::lineUpHooks.PrintStandings = [] { results::PrintStandings(false); };
  programmes::lineUpHooks.ShowStandings = [](bool with_heat) {
    results::ShowStandings(with_heat, false);
  };
  programmes::lineUpHooks.ShowFinalStandings = [] { results::ShowStandings(false, true); };
  results::seriesListHooks.WriteStandings = results::WriteStandings;
  results::seriesListHooks.QualifyingList = results::QualifyingList;
  // A results menu given before start-up (a test's) stays.
  if (programmes::programmeHooks.ResultsMenu == nullptr)
    programmes::programmeHooks.ResultsMenu = programmes::ResultsMenu;
  results::restoreHooks.ResultsMenu = OfferRestoredResults;
}

static void LoadSettingsAndTexts() {
  // A first start in an empty folder gets working files; files that exist stay as they are.
  settings::PrepareDataFolder();
  settings::LoadSettings();
  ui::SetColours(settings.ColourL.fg, settings.ColourL.bg, false);
  settings::LoadLanguage();
  settings::LoadResultPath();
  settings::LoadServiceAccessCode();
}

// The current track, and the drivers of its driver file (a first start gets the default
// drivers) with the names of those on the lanes.
static void LoadTrackAndDrivers() {
  drivers::LoadTrack(settings.CurrentTrack);
  int file = drivers::CurrentDriverFile();
  drivers::EnsureDriverFile(file);
  drivers::LoadDrivers(file);
  drivers::LoadLaneDrivers(file);
}

static void ResumeCheck() {
  if (!FindRaceDataFiles()) return;
  if (startUpHooks.ResumeSeries == nullptr) return;
  startUpHooks.ResumeSeries();
  ui::menu.MenuChoice = {};
  ui::menu.MenuChoice[1] = 1;
  ui::menu.MenuLevel = 1;
}

// The replies to "GI;" during two whole-second changes of the clock, waiting between bytes.
static void AwaitKindReply() {
  lnk::RequestInfo(core::Race.ComPort);
  for (int ticks = 0; ticks < 2;) {
    core::TickClock();
    if (core::Clock.SecondTick) ++ticks;
    if (lnk::PollReply(false)) continue;
    double fraction = core::Clock.ClockNow - std::floor(core::Clock.ClockNow);
    platform::Idle(std::max(1, static_cast<int>((1.0 - fraction) * 1000)));
  }
}

static void AskInterface() {
  AwaitKindReply();
  bool club = core::Race.ClubLaneCount > 0;
  settings.InterfaceKind = club ? 2 : 0;
  core::Race.TrackLanes = club ? core::Race.ClubLaneCount : core::Race.InfoLaneCount;
  race::RunRace(false, true);
}

// The service screen's presets win over what the interface told.
static void SettleInterfaceKind() {
  if (settings.ClubPreset) settings.InterfaceKind = 2;
  if (settings.InterfaceKind == 2) settings.InterfaceClub = true;
  if (settings.LaneCountOverride > 0)
    core::Race.TrackLanes = static_cast<int16_t>(settings.LaneCountOverride);
  settings.StoredInterfaceKind = settings.InterfaceKind;
  settings.StartUpFlag = true;
}

// Row 25 after the start: the lap memory in columns 1-30, the web address after it, and the
// sound notice right-aligned in what the address leaves; each in a place of its own.
static std::string StatusWebNote() {
  if (ui::StandingNote.empty()) return "";
  return " " + ui::StandingNote.substr(0, kStatusWebNoteWidth) + " ";
}

static int SoundNoticeRoom() {
  return kSoundNoticeWidth - static_cast<int>(StatusWebNote().size());
}

static void ShowLapCapacity() {
  ui::FullScreen();
  ui::InverseOn();
  // The whole row, so that nothing of the hint line stays beside the status.
  ui::WriteAt(1, 25,
              ui::PadRight(ui::Text(ui::kTextLapMemory) + std::to_string(core::Laps.LapCapacity),
                           platform::kColumns - kSoundNoticeWidth) +
                  ui::PadRight(StatusWebNote(), kSoundNoticeWidth));
  ui::InverseOff();
}

// At the end of the row, where the hints leave room for the usual short texts; a longer one
// (why no card opened) covers hints until the menus repaint them.
void ShowSoundNotice() {
  std::string text = platform::TakeSoundNotice().substr(0, SoundNoticeRoom());
  ui::WindowState window = ui::SaveWindowState();
  int fg = ui::CurrentFg(), bg = ui::CurrentBg();
  ui::FullScreen();
  ui::InverseOn();
  ui::WriteAt(platform::kColumns - static_cast<int>(text.size()) + 1, 25, text);
  ui::InverseOff();
  ui::RestoreWindowState(window);
  ui::SetColours(fg, bg, false);
}

void StartUp() {
  SetUpModules();
  core::Clock.LastSecondTime = 0;
  settings.InterfaceExtended = true;  // until the settings file says otherwise
  AllocateMemory();
  LoadSettingsAndTexts();
  LoadTrackAndDrivers();
  programmes::BuildMenuTable();
  ResumeCheck();
  core::ResetRaceState();
  lnk::FindInterface();
  if (core::Race.LinkUp) {
    AskInterface();
  } else {
    settings.InterfaceKind = settings.StoredInterfaceKind;
  }
  SettleInterfaceKind();
  // The races drop-down holds the series only with a club interface, which is known now.
  programmes::BuildMenuTable();
  settings::SaveSettings();
  programmes::PaintMainFrame();
  if (settings.KeepLanesPowered && core::Race.LinkUp)
    lnk::SwitchLanePower(core::Race.ComPort, 0, true);
  ShowLapCapacity();
  ShowSoundNotice();
  programmes::StatusOverHint = true;
}

}  // namespace app
