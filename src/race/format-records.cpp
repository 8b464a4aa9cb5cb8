// The records per programme format of DriverFieldMode 2, kept in the free fields of the
// driver record: field 1 the best lap of a training, field 2 the lap race and field 3 the
// time race, the last two as laps "/" seconds of the last pass. A result is better with
// more laps, then with less time; a best lap is better when lower.
#include <string>

#include "core/globals.h"
#include "core/race-hooks.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "race/race-records.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/numtext.h"

namespace race {

namespace {

constexpr size_t kFieldWidth = 7;
constexpr double kNone = 1e30;

struct Result {
  double laps = 0;
  double time = kNone;
};

// A text that is no number, or no positive one, counts as no best lap.
double BestOf(const std::string& text) {
  if (ui::StripSpaces(text).empty()) return kNone;
  const double best = ui::ParseReal(text);
  if (ui::TakeConvError() != ui::kConvOk || best <= 0) return kNone;
  return best;
}

// "laps/seconds"; a field without a readable lap count holds no result, one without a
// readable time a result with no time.
Result ResultOf(const std::string& text) {
  Result r;
  const size_t slash = text.find('/');
  const double laps = ui::ParseReal(text.substr(0, slash));
  if (ui::TakeConvError() != ui::kConvOk || laps < 1) return r;
  r.laps = laps;
  if (slash != std::string::npos) r.time = BestOf(text.substr(slash + 1));
  return r;
}

bool Better(const Result& a, const Result& b) {
  if (a.laps != b.laps) return a.laps > b.laps;
  return a.time < b.time;
}

// As many decimals as the field has room for; the time is left out when not even whole
// seconds fit.
std::string ResultText(int laps, double time) {
  const std::string head = std::to_string(laps) + "/";
  for (int decimals = 2; decimals >= 0; --decimals) {
    std::string text = head + ui::StripSpaces(ui::RealToText(time, 0, decimals));
    if (text.size() <= kFieldWidth) return text;
  }
  return std::to_string(laps).substr(0, kFieldWidth);
}

// The field of the running programme and the lane's result for it as stored text; field 0
// when the programme keeps no record or the lane has none.
int FieldAndText(int lane, std::string& text) {
  const core::RaceState& race = core::Race;
  if (race.TrainingMode) {
    const double best = core::Lanes.BestLapTime[lane];
    if (best <= 0 || best >= 99.0) return 0;
    text = ui::StripSpaces(ui::RealToText(best, 0, settings::settings.LapTimeDecimals));
    text = text.substr(0, kFieldWidth);
    return 1;
  }
  if (!race.LapRaceMode && !race.TimeRaceMode) return 0;
  const int laps = core::Lanes.LapCount[lane];
  if (laps < 1) return 0;
  text = ResultText(laps, core::Lanes.LaneRaceTime[lane]);
  return race.LapRaceMode ? 2 : 3;
}

bool Improves(int field, const std::string& text, const std::string& stored) {
  if (field == 1) return BestOf(text) < BestOf(stored);
  return Better(ResultOf(text), ResultOf(stored));
}

// The file is read again so that only the new records change in it; the title record goes
// back as it was read, not with the titles the mode shows.
void SaveRecords(const bool changed[], int field) {
  const int n = drivers::CurrentDriverFile();
  drivers::EnsureDriverFile(n);
  drivers::LoadDrivers(n);
  if (drivers::DriverCount == 0) return;
  drivers::DriverTable[0] = drivers::DecodeDriverRecord(drivers::DriverTable[0].Image.data());
  for (int lane = 1; lane <= drivers::kLanes; ++lane) {
    if (!changed[lane]) continue;
    const drivers::DriverRecord& onLane = drivers::LaneDriverRecords[lane];
    for (int k = 1; k <= drivers::DriverCount; ++k)
      if (drivers::DriverTable[k].Number == onLane.Number)
        drivers::DriverTable[k].Free[field] = onLane.Free[field];
  }
  drivers::SaveDrivers(n);
}

}  // namespace

void StoreFormatRecords() {
  if (settings::settings.DriverFieldMode != 2) return;
  if (core::Race.SeriesRaceMode || core::Race.SeriesRunsMode) return;
  bool changed[drivers::kLanes + 1] = {};
  bool any = false;
  int field = 0;
  const int lanes = std::min(core::LanesInUse(), drivers::kLanes);
  for (int lane = 1; lane <= lanes; ++lane) {
    drivers::DriverRecord& record = drivers::LaneDriverRecords[lane];
    if (settings::settings.LaneDriver[lane] == 0 || record.Number == 0) continue;
    std::string text;
    field = FieldAndText(lane, text);
    if (field == 0 || !Improves(field, text, record.Free[field])) continue;
    record.Free[field] = text;
    changed[lane] = any = true;
  }
  if (any) SaveRecords(changed, field);
}

}  // namespace race
