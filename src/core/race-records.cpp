/*
 * Confirms the end-of-race track record and the drivers' personal bests, each in a box that
 * accepts on Enter or on the HeatResultWait time-out and declines on Esc. Both boxes share
 * AwaitConfirmation and save and restore the window state around themselves. Storage goes through
 * recordHooks, which starts with the local defaults: the race-screen lane name, today's date, a
 * write into BAHN.DAT, and no-ops for the driver file.
 */
#include "core/race-records.h"

#include <cstdio>
#include <memory>
#include <string>

#include "core/race-clock.h"
#include "core/race-loop.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/lane-names.h"
#include "drivers/track-data.h"
#include "drivers/track-record.h"
#include "platform/console.h"
#include "platform/files.h"
#include "settings/settings.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace core {

namespace {

using drivers::TrackData;
using settings::settings;

std::string LaneName(int lane) {
  return drivers::LaneDriverNames[static_cast<size_t>(lane)];
}

std::string Today(int) {
  platform::Date d = platform::Today();
  return ui::FormatDate(d.day, d.month, d.year);
}

// The file is opened "r+b" so the track's record is overwritten in place without truncating the
// file. The record for track n starts at (n - 1) * kTrackRecordBytes, so track 3 starts two
// records in.
void SaveTrackFile() {
  std::string path = platform::DataPath("BAHN.DAT");
  std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "r+b");
  // When the path is empty or the file cannot be opened, message 13 is shown and cleared, and no
  // file error is reported.
  if (!file) {
    ui::ShowMessage(13, "", ui::palette.box.bg, ui::palette.box.fg);
    ui::ClearMessage();
    return;
  }
  drivers::TrackRecordBytes bytes = drivers::EncodeTrackEntry(TrackData);
  long offset = static_cast<long>(settings.CurrentTrack - 1) * drivers::kTrackRecordBytes;
  // A CurrentTrack below 1 stops the chain before any seek, so nothing is written and the error is
  // reported.
  bool ok = settings.CurrentTrack >= 1 && std::fseek(file, offset, SEEK_SET) == 0 &&
            std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose runs before ok is tested, so the file is closed even after a failed seek or write.
  ok = std::fclose(file) == 0 && ok;
  if (!ok) ui::ReportFileError("BAHN.DAT", 0);
}

void NoBest(int, const std::string&) {}
void Nothing() {}

// The wait of both boxes: Enter or the time-out accept, Esc declines. The seconds left
// stand at `column` of the box's first row.
bool AwaitConfirmation(int column, bool tenths) {
  double start = ReadClock();
  for (;;) {
    ui::PollKeys();
    if (ui::keys.KeyEnter) return true;
    if (ui::keys.KeyEsc) return false;
    double elapsed = ReadClock() - start;
    // A wait that crosses midnight gets a day added, so the elapsed time stays positive.
    if (elapsed < 0) elapsed += kSecondsPerDay;
    if (elapsed > settings.HeatResultWait) return true;
    double left = settings.HeatResultWait - elapsed;
    // With tenths the remaining time shows one decimal, such as 4.3. Otherwise it is cut to whole
    // seconds, so 4.9 shows as 4.
    std::string text = tenths ? ui::RealToText(left, 3, 1) : std::to_string(static_cast<int>(left));
    ui::WriteAt(column, 1, " " + text + " ");
    // The link is polled without accepting laps. The loop idles only when no key is ready and the
    // poll reported nothing.
    IdleUnlessBusy(ui::keys.KeyReady || PollLink(false));
  }
}

void DrawRecordBox() {
  const ui::ColourPair menu = ui::palette.page;
  ui::FullScreen();
  ui::SetColours(menu.fg, menu.bg, false);
  ui::InverseOn();
  ui::WriteAt(15, 14, ui::CentreText(ui::Text(272), 50));
  ui::WriteAt(15, 15, ui::CentreText(ui::Text(271), 50));
  ui::InverseOff();
  ui::OpenBox(15, 10, 64, 13, menu.fg, menu.bg, " " + ui::Text(166) + ui::Text(168) + " ");
  ui::WriteAt(1, 1, ui::PadRight(ui::Text(163) + ": " + TrackData.TrackName, 45));
  std::string time = ui::RealToText(Race.TrackRecord, 0, settings.LapTimeDecimals);
  // The holder's name comes through the DriverName hook for RecordLane.
  ui::WriteAt(1, 2, ui::PadRight(time + "s von: " + recordHooks.DriverName(Race.RecordLane), 45));
}

}  // namespace

RecordHooks DefaultRecordHooks() {
  return RecordHooks{LaneName, Today, SaveTrackFile, NoBest, Nothing, Nothing};
}

RecordHooks recordHooks = DefaultRecordHooks();

void ConfirmTrackRecord() {
  ui::WindowState window = ui::SaveWindowState();
  DrawRecordBox();
  // On accept, the holder name is cut to 20 characters and the date text to 10 before SaveTrack
  // writes the track data.
  if (AwaitConfirmation(40, true)) {
    int lane = Race.RecordLane;
    TrackData.RecordLapTime = Race.TrackRecord;
    TrackData.RecordHolder = recordHooks.DriverName(lane).substr(0, 20);
    TrackData.RecordDate = recordHooks.RecordDateText(lane).substr(0, 10);
    recordHooks.SaveTrack();
  }
  ui::PollKeys();
  // After an accept, RecordLapTime already equals TrackRecord, so this assignment changes the
  // value only after a decline.
  Race.TrackRecord = TrackData.RecordLapTime;  // after Esc the old record stands
  DrawRecordBox();
  ui::RestoreWindowState(window);
}

void OfferPersonalBests() {
  int lanes = LanesInUse();
  bool marked[kMaxLanes + 1] = {};
  int count = 0;
  for (int lane = 1; lane <= lanes; ++lane) {
    // Lanes without a driver are never offered.
    if (settings.LaneDriver[lane] == 0) continue;
    // Only a strictly better lap is offered; equalling the driver's best is not.
    if (Lanes.BestLapTime[lane] >= Lanes.DriverBest[lane]) continue;
    Lanes.DriverBest[lane] = Lanes.BestLapTime[lane];
    marked[lane] = true;
    ++count;
    // The in-memory best and StoreDriverBest are updated before the box appears, so Esc skips only
    // SaveDriverFile.
    recordHooks.StoreDriverBest(lane,
                                ui::RealToText(Lanes.BestLapTime[lane], 0, settings.LapTimeDecimals));
  }
  // With nothing to offer there is no box and no wait.
  if (count == 0) return;
  ui::WindowState window = ui::SaveWindowState();
  ui::PushScreen();
  const ui::ColourPair menu = ui::palette.page;
  // The box grows by one row per listed lane. With two lanes it spans rows 10 to 15, and the
  // prompt lands one blank row below the list.
  ui::OpenBox(15, 10, 64, 13 + count, menu.fg, menu.bg, ui::Text(41));
  int row = 1;
  for (int lane = 1; lane <= lanes; ++lane) {
    if (!marked[lane]) continue;
    std::string time = ui::RealToText(Lanes.BestLapTime[lane], 0, settings.LapTimeDecimals);
    ui::WriteAt(1, row++, ui::Text(42) + ": " + ui::PadRight(time + " s", 10) +
                              ui::PadRight(recordHooks.DriverName(lane), 20));
  }
  ui::WriteAt(1, row + 1, ui::Text(272));
  if (AwaitConfirmation(40, false)) recordHooks.SaveDriverFile();
  ui::PopScreen();
  ui::RestoreWindowState(window);
}

}  // namespace core
