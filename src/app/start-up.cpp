// Module set-up and the start-up sequence: memory, settings, texts, track and drivers, the
// resume check, the search for the interface with its kind and lane count and a dry run that
// settles the link, and the settings written back with what the interface told.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string>

#include "app/globals.h"
#include "app/start-up.h"
#include "app/wiring.h"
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
#include "menus/menu.h"
#include "platform/console.h"
#include "platform/sound.h"
#include "programmes/globals.h"
#include "programmes/programme-pages.h"
#include "race/race-run.h"
#include "results/globals.h"
#include "results/race-files.h"
#include "results/series-lists.h"
#include "results/standings.h"
#include "series/qualifying.h"
#include "series/series-run.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "setup/settings-pages.h"
#include "ui/globals.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace app {

using settings::settings;

// The toolkit remembers the cursor and starts white on black on a cleared screen; every call
// up the folder order is wired.
static void SetUpModules() {
  ui::StartToolkit();
  WireModules();
}

static void LoadSettingsAndTexts() {
  // A first start in an empty folder gets working files; files that exist stay as they are.
  settings::PrepareDataFolder();
  const bool settings_read = settings::LoadSettings();
  ui::SetColours(settings.ColourL.fg, settings.ColourL.bg, false);
  settings::LoadLanguage();
  // Told only now: the report needs the texts. The program goes on with the defaults.
  if (!settings_read) ui::ReportFileError("ZOK.INI", EIO);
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
  if (settings::SettingsFileNew && core::Race.TrackLanes > 0) {
    settings::TakeInterfaceLanes(core::Race.TrackLanes);
    drivers::LoadLaneDrivers(drivers::CurrentDriverFile());
  }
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
  menus::BuildMenuTable();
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
  menus::BuildMenuTable();
  settings::SaveSettings();
  menus::PaintMainFrame();
  if (settings.KeepLanesPowered && core::Race.LinkUp)
    lnk::SwitchLanePower(core::Race.ComPort, 0, true);
  ShowLapCapacity();
  ShowSoundNotice();
  programmes::StatusOverHint = true;
}

}  // namespace app
