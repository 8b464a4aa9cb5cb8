#include "race/race-records.h"
#include "ui/text-ids.h"

#include <array>
#include <string>

#include "core/globals.h"
#include "core/race-clock.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/driver-file.h"
#include "drivers/driver-screen.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "drivers/track-file.h"
#include "platform/console.h"
#include "platform/files.h"
#include "race/globals.h"
#include "race/race-loop.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/frames.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace race {

namespace {

using drivers::TrackData;
using settings::settings;

const drivers::DriverRecord& LaneRecord(int lane) {
  return drivers::LaneDriverRecords[static_cast<size_t>(lane)];
}

std::string LaneName(int lane) {
  return LaneRecord(lane).Name;
}

// The record date is the driver record's ten-character field.
std::string LaneDateText(int lane) {
  return LaneRecord(lane).Field3.substr(0, 10);
}

std::string TwoDigits(int n) {
  return ui::PadLeft(std::to_string(n % 100), 2, '0');
}

// Free field 3 holds the best lap; with BestLapDate fields 1 and 2 hold its date (ddmmyy)
// and time (hh:mm), each field being seven characters.
void SetBestFields(drivers::DriverRecord& record, const std::string& time) {
  record.Free[3] = time.substr(0, 7);
  if (!settings.BestLapDate) return;
  platform::Date d = platform::Today();
  platform::ClockTime t = platform::TimeOfDay();
  record.Free[1] = TwoDigits(d.day) + TwoDigits(d.month) + TwoDigits(d.year);
  record.Free[2] = TwoDigits(t.hours) + ":" + TwoDigits(t.minutes);
}

void StoreBestOnLane(int lane, const std::string& time) {
  SetBestFields(drivers::LaneDriverRecords[static_cast<size_t>(lane)], time);
}

// The file is read again and only the bests of the drivers on the lanes change in it.
void SaveLaneBests() {
  int n = drivers::CurrentDriverFile();
  drivers::EnsureDriverFile(n);
  drivers::LoadDrivers(n);
  for (int lane = 1; lane <= core::LanesInUse(); ++lane) {
    const drivers::DriverRecord& onLane = LaneRecord(lane);
    if (onLane.Number == 0) continue;
    for (int i = 1; i <= drivers::DriverCount; ++i) {
      drivers::DriverRecord& record = drivers::DriverTable[static_cast<size_t>(i)];
      if (record.Number != onLane.Number) continue;
      record.Free[1] = onLane.Free[1];
      record.Free[2] = onLane.Free[2];
      record.Free[3] = onLane.Free[3];
    }
  }
  drivers::SaveDrivers(n);
}

// Tenths shown rounded change every half tenth of the time.
constexpr double kTenthsStep = 0.05;

// The wait of both boxes: Enter or the time-out accept, Esc declines. The seconds left
// stand at `column` of the box's first row.
bool AwaitConfirmation(int column) {
  double start = core::ReadClock();
  for (;;) {
    ui::PollKeys();
    if (ui::keys.KeyEnter) return true;
    if (ui::keys.KeyEsc) return false;
    double elapsed = core::ReadClock() - start;
    if (elapsed < 0) elapsed += core::kSecondsPerDay;
    if (elapsed > settings.HeatResultWait) return true;
    double left = settings.HeatResultWait - elapsed;
    ui::WriteAt(column, 1, " " + std::to_string(static_cast<int>(left)) + " ");
    DueAtNextStep(elapsed, 1.0);
    DueIn(left + kClockStep);
    IdleUnlessBusy(ui::keys.KeyReady || PollLink(false));
  }
}

constexpr int kKeyRow = 14;  // and 15
constexpr int kKeyRowColumn = 15;
constexpr int kKeyRowWidth = 50;

void DrawRecordBox() {
  const ui::ColourPair menu = ui::palette.page;
  ui::FullScreen();
  ui::SetColours(menu.fg, menu.bg, false);
  ui::InverseOn();
  ui::WriteAt(kKeyRowColumn, kKeyRow,
              ui::CentreText(ui::Text(ui::kTextStoreOrDiscard), kKeyRowWidth));
  ui::WriteAt(kKeyRowColumn, kKeyRow + 1,
              ui::CentreText(ui::Text(ui::kTextRecordKeys), kKeyRowWidth));
  ui::InverseOff();
  ui::OpenBox(15, 10, 64, 13, menu.fg, menu.bg,
              " " + ui::Text(ui::kTextTrackName) + ui::Text(ui::kTextRecordHeading) + " ");
  ui::WriteAt(1, 1, ui::PadRight(ui::Text(ui::kTextTrack) + ": " + TrackData.TrackName, 45));
  std::string time = ui::RealToText(core::Race.TrackRecord, 0, settings.LapTimeDecimals);
  ui::WriteAt(1, 2, ui::PadRight(time + "s von: " + LaneName(core::Race.RecordLane), 45));
}

// F1 in the record box: the driver file as it stands on disk goes to the printer.
void PrintDriversUnderFrame() {
  ui::PageFrame(" " + ui::Text(ui::kTextPrinterPage) + " ");
  int n = drivers::CurrentDriverFile();
  drivers::EnsureDriverFile(n);
  drivers::LoadDrivers(n);
  drivers::PrintDriverList();
}

enum class RecordKey { kConfirm, kReject, kPrint, kEditHolder };

// Enter or the time-out confirm, Esc rejects, F1 and F2 hand back to the caller, which
// draws the box again and waits anew.
RecordKey AwaitRecordKey() {
  double start = core::ReadClock();
  for (;;) {
    ui::PollKeys();
    if (ui::keys.KeyEnter) return RecordKey::kConfirm;
    if (ui::keys.KeyEsc) return RecordKey::kReject;
    if (ui::keys.KeyF[1]) return RecordKey::kPrint;
    if (ui::keys.KeyF[2]) return RecordKey::kEditHolder;
    double elapsed = core::ReadClock() - start;
    if (elapsed < 0) elapsed += core::kSecondsPerDay;
    if (elapsed > settings.HeatResultWait) return RecordKey::kConfirm;
    ui::WriteAt(40, 1, " " + ui::RealToText(settings.HeatResultWait - elapsed, 3, 1) + " ");
    DueAtNextStep(elapsed, kTenthsStep);
    DueIn(settings.HeatResultWait - elapsed + kClockStep);
    IdleUnlessBusy(ui::keys.KeyReady || PollLink(false));
  }
}

bool RecordConfirmed() {
  for (;;) {
    RecordKey key = AwaitRecordKey();
    if (key == RecordKey::kConfirm) return true;
    if (key == RecordKey::kReject) return false;
    if (key == RecordKey::kPrint) PrintDriversUnderFrame();
    if (key == RecordKey::kEditHolder) EditRecordHolder(core::Race.RecordLane);
    DrawRecordBox();
  }
}

}  // namespace

void EditRecordHolder(int lane) {
  if (lane < 1 || lane > core::kMaxLanes) return;
  drivers::DriverRecord& record = drivers::LaneDriverRecords[static_cast<size_t>(lane)];
  const ui::ColourPair menu = ui::palette.page;
  ui::OpenBox(16, 11, 63, 15, menu.fg, menu.bg, "");
  ui::InverseOn();
  ui::WriteAt(1, 3, ui::CentreText(ui::Text(ui::kTextChooserNote), 45));
  ui::InverseOff();
  std::string values[2] = {record.Name, record.Field3};
  const std::string labels[2] = {ui::PadRight(ui::Text(ui::kTextDriverName), 8),
                                 ui::PadRight(ui::Text(ui::kTextDriverField3), 8)};
  const int widths[2] = {20, 12};
  for (int i = 0; i < 2; ++i)
    ui::ShowInputField(4, i + 1, widths[i], ui::kFieldText, labels[i], values[i]);
  for (int i = 0;;) {
    ui::InputResult r = ui::InputField(4, i + 1, widths[i], ui::kFieldText, true, true, true,
                                       labels[i], values[i], "");
    values[i] = r.text;
    if (r.exit_key == ui::kMkEsc) break;
    if (r.exit_key == ui::kMkEnter || r.exit_key == ui::kMkPgDn || r.exit_key == ui::kMkPgUp)
      i = 1 - i;
  }
  record.Name = values[0].substr(0, 20);
  record.Field3 = values[1].substr(0, 10);
  drivers::LaneShortNames[static_cast<size_t>(lane)] = record.Name.substr(0, 6);
}

namespace {

// The cells of the key rows under the record box, as they stood before it.
struct KeyRows {
  std::array<platform::Cell, 2 * kKeyRowWidth> cells;
};

KeyRows SaveKeyRows() {
  KeyRows rows;
  for (int r = 0; r < 2; ++r)
    for (int x = 0; x < kKeyRowWidth; ++x)
      rows.cells[r * kKeyRowWidth + x] = platform::GetCell(kKeyRowColumn + x, kKeyRow + r);
  return rows;
}

void RestoreKeyRows(const KeyRows& rows) {
  for (int r = 0; r < 2; ++r)
    for (int x = 0; x < kKeyRowWidth; ++x)
      platform::PutCell(kKeyRowColumn + x, kKeyRow + r, rows.cells[r * kKeyRowWidth + x]);
}

}  // namespace

void ConfirmTrackRecord() {
  ui::WindowState window = ui::SaveWindowState();
  const KeyRows under = SaveKeyRows();
  DrawRecordBox();
  if (RecordConfirmed()) {
    int lane = core::Race.RecordLane;
    TrackData.RecordLapTime = core::Race.TrackRecord;
    TrackData.RecordHolder = LaneName(lane).substr(0, 20);
    TrackData.RecordDate = LaneDateText(lane).substr(0, 10);
    drivers::SaveTrack();
  }
  ui::PollKeys();
  core::Race.TrackRecord = TrackData.RecordLapTime;  // after Esc the old record stands
  DrawRecordBox();
  // The box stays as a note; its keys act no more, and the boxes that follow (a qualifying's
  // result and ready boxes) must not seem to offer them.
  RestoreKeyRows(under);
  ui::RestoreWindowState(window);
}

void OfferPersonalBests() {
  int lanes = core::LanesInUse();
  bool marked[core::kMaxLanes + 1] = {};
  int count = 0;
  for (int lane = 1; lane <= lanes; ++lane) {
    if (settings.LaneDriver[lane] == 0) continue;
    if (core::Lanes.BestLapTime[lane] >= core::Lanes.DriverBest[lane]) continue;
    core::Lanes.DriverBest[lane] = core::Lanes.BestLapTime[lane];
    marked[lane] = true;
    ++count;
    StoreBestOnLane(lane,
                    ui::RealToText(core::Lanes.BestLapTime[lane], 0, settings.LapTimeDecimals));
  }
  if (count == 0) return;
  ui::WindowState window = ui::SaveWindowState();
  ui::PushScreen();
  const ui::ColourPair menu = ui::palette.page;
  ui::OpenBox(15, 10, 64, 13 + count, menu.fg, menu.bg, ui::Text(ui::kTextPersonalBestTitle));
  int row = 1;
  for (int lane = 1; lane <= lanes; ++lane) {
    if (!marked[lane]) continue;
    std::string time = ui::RealToText(core::Lanes.BestLapTime[lane], 0, settings.LapTimeDecimals);
    ui::WriteAt(1, row++,
                ui::Text(ui::kTextBestLapHeading) + ": " + ui::PadRight(time + " s", 10) +
                    ui::PadRight(LaneName(lane), 20));
  }
  ui::WriteAt(1, row + 1, ui::Text(ui::kTextStoreOrDiscard));
  if (AwaitConfirmation(40)) SaveLaneBests();
  ui::PopScreen();
  ui::RestoreWindowState(window);
}

}  // namespace race
