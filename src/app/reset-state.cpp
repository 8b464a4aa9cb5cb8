#include "app/reset-state.h"

#include "app/start-up.h"
#include "core/race-hooks.h"
#include "core/race-state.h"
#include "display/race-screen.h"
#include "drivers/driver-file.h"
#include "drivers/entry-list.h"
#include "drivers/track-data.h"
#include "race/menu-idle-hook.h"
#include "race/race-records.h"
#include "race/start-sequence.h"
#include "settings/settings.h"
#include "ui/input.h"
#include "ui/menu-state.h"
#include "ui/message.h"
#include "ui/texts.h"

namespace app {

static void ResetUi() {
  ui::menu = ui::MenuState{};
  ui::MenuTable = {};
  ui::keys = ui::KeyFlags{};
  ui::MessageOnBottomLine = false;
  ui::palette = ui::Palette{};
}

static void ResetDrivers() {
  drivers::TrackData = drivers::TrackEntry{};
  drivers::TrackCount = 0;
  drivers::DriverTable = {};
  drivers::DriverCount = 0;
  drivers::CurrentDriver = 1;
  drivers::SortByField3 = false;
  drivers::LaneDriverRecords = {};
  drivers::LaneShortNames = {};
  drivers::EventOrder = {};
  drivers::ResultEntryCount = 0;
  drivers::EntryCursor = 1;
}

static void ResetRace() {
  core::Race = core::RaceState{};
  core::Lanes = core::LaneState{};
  core::Clock = core::RaceClock{};
  core::raceHooks = core::DefaultRaceHooks();
  race::menuPower = race::MenuPower{};
  race::recordHooks = race::DefaultRecordHooks();
  race::CountdownStopTime = 0;
  display::Display = display::DisplayState{};
}

void ResetState() {
  ResetUi();
  settings::settings = settings::Settings{};
  ResetDrivers();
  ResetRace();
  HighestRaceDataFile = 1;
  startUpHooks = StartUpHooks{};
}

}  // namespace app
