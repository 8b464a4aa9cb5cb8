/*
 * Turns race state into spoken calls, using texts from a tab-separated language file.
 * LoadCallTexts fills callTable, and CallWords picks a key's text in the set language. Each text
 * is a template whose {lane}, {driver}, {time}, {n} and similar fields are filled in before Say
 * hands it to voiceSink with its slot. StartVoiceCalls must reset voiceFollower before a race.
 * After that, FollowVoiceCalls runs on every tick and compares the current standings with what
 * voiceFollower last noted, while the false-start, track-call, race-end and next-heat calls are
 * made directly by their events. ParseVoiceKinds builds the VoiceKinds mask that On tests.
 */
#include "race/voice-calls.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "core/globals.h"
#include "core/milliseconds.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "display/race-screen.h"
#include "drivers/globals.h"
#include "platform/cp437.h"
#include "race/globals.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/screen.h"

namespace race {

namespace {

using core::Lanes;
using core::Race;
using settings::settings;

// Pairs a name accepted by ParseVoiceKinds with its VoiceKind.
struct KindName {
  const char* name;
  VoiceKind kind;
};
// The names must match exactly, so "Best" or " best" counts as unknown.
constexpr KindName kKindNames[] = {
    {"best", VoiceKind::kBest}, {"record", VoiceKind::kRecord}, {"leader", VoiceKind::kLeader},
    {"togo", VoiceKind::kToGo}, {"false", VoiceKind::kFalse},   {"call", VoiceKind::kCall},
    {"end", VoiceKind::kEnd},   {"next", VoiceKind::kNext},
};

// What waits on the sound thread: a newer call of one of these replaces a waiting one.
enum CallSlot {
  kSlotBest,
  kSlotLeader,
  kSlotToGo,
  kSlotFalseStart,
  kSlotTrackCall,
  kSlotEnd,
  kSlotNext
};

// MarkReached scans every entry, so a pass that skips marks (for example left jumps from 12 to 4)
// calls only the smallest mark reached, here 5.
constexpr int kLapMarks[] = {10, 5, 3, 1};   // laps to go of the leader; 1: last lap
constexpr int kTimeMarks[] = {300, 60, 10};  // seconds to go
constexpr int kPlacesCalled = 3;

bool On(VoiceKind kind) {
  return (VoiceKinds & VoiceBit(kind)) != 0;
}

// A key missing from the table gives an empty text, and that call stays silent.
void Say(CallSlot slot, const std::string& text, bool keep = false) {
  if (text.empty()) return;
  voiceSink(slot, keep, CallWords("voice"), text);
}

// Replaces every occurrence of the field, not only the first.
void Fill(std::string& text, std::string_view field, const std::string& value) {
  for (size_t at; (at = text.find(field)) != std::string::npos;)
    text.replace(at, field.size(), value);
}

// A missing name leaves no empty gap between the commas.
std::string Tidy(std::string text) {
  // Erasing the first two characters turns "A, , B" into "A, B" and "A, ." into "A.".
  for (size_t at; (at = text.find(", ,")) != std::string::npos;) text.erase(at, 2);
  for (size_t at; (at = text.find(", .")) != std::string::npos;) text.erase(at, 2);
  for (size_t at; (at = text.find(", :")) != std::string::npos;) text.erase(at, 2);
  if (text.size() >= 2 && text.ends_with(", ")) text.resize(text.size() - 2);
  return text;
}

std::string DriverOf(int lane) {
  // Gives an empty name for a lane outside 1..kMaxLanes or a lane without a driver, and Tidy then
  // closes the gap.
  if (lane < 1 || lane > core::kMaxLanes || settings.LaneDriver[lane] == 0) return "";
  return platform::Cp437ToUtf8(ui::Trimmed(drivers::LaneDriverRecords[lane].Name));
}

// Hundredths, each figure said alone: "3 Komma 4 1".
std::string TimeWords(double seconds) {
  // With 341 hundredths this gives "3", the decimal word, "4" and "1".
  long hundredths = std::lround(static_cast<double>(core::Ms(seconds)) / 10);
  std::string text = std::to_string(hundredths / 100) + " " + CallWords("decimal") + " ";
  text += std::to_string(hundredths / 10 % 10) + " " + std::to_string(hundredths % 10);
  return text;
}

std::string LaneWords(std::string text, int lane, double time = 0) {
  Fill(text, "{lane}", std::to_string(lane));
  Fill(text, "{driver}", DriverOf(lane));
  // The time words are built only when the template asks for them.
  if (text.find("{time}") != std::string::npos) Fill(text, "{time}", TimeWords(time));
  return Tidy(text);
}

std::string LaneCall(std::string_view key, int lane, double time = 0) {
  return LaneWords(CallWords(key), lane, time);
}

std::string Counted(std::string_view key, int n) {
  std::string text = CallWords(key);
  Fill(text, "{n}", std::to_string(n));
  return text;
}

bool ValidLap(double seconds) {
  // Rejects 0 and the kNoBestLap value, which mark lanes that have no real lap yet.
  return seconds > 0 && seconds < core::kNoBestLap;
}

// The fastest lap of the race so far, with its lane; 0 when none.
int FastestLane(double& best) {
  int fastest = 0;
  int lanes = std::clamp(core::LanesInUse(), 0, core::kMaxLanes);
  for (int lane = 1; lane <= lanes; ++lane) {
    double lap = Lanes.BestLapTime[lane];
    if (Lanes.LapCount[lane] < 1 || !ValidLap(lap)) continue;
    // The strict comparison keeps the lower lane when two laps tie, and best is left untouched
    // when no lane qualifies.
    if (fastest == 0 || core::Ms(lap) < core::Ms(best)) {
      fastest = lane;
      best = lap;
    }
  }
  return fastest;
}

void FollowBestLap() {
  VoiceFollower& f = voiceFollower;
  bool record = Race.NewTrackRecord &&
                (!f.recordSeen || core::Ms(Race.TrackRecord) < core::Ms(f.trackRecord));
  f.recordSeen = Race.NewTrackRecord;
  f.trackRecord = Race.TrackRecord;
  double best = 0;
  int lane = FastestLane(best);
  // The first valid lap always counts as faster, because bestLap starts at 0.
  bool faster = lane != 0 && (f.bestLap == 0 || core::Ms(best) < core::Ms(f.bestLap));
  if (faster) f.bestLap = best;
  // A record takes priority over the best-lap call in the same pass. f.bestLap has already been
  // updated, so that lap is not announced later as a best.
  if (record && On(VoiceKind::kRecord) && Race.RecordLane != 0) {
    Say(kSlotBest, LaneCall("record", Race.RecordLane, Race.TrackRecord));
  } else if (faster && On(VoiceKind::kBest)) {
    Say(kSlotBest, LaneCall("best", lane, best));
  }
}

int Leader() {
  int lanes = std::clamp(core::LanesInUse(), 0, core::kMaxLanes);
  for (int lane = 1; lane <= lanes; ++lane) {
    // Needs at least one lap, so the positions before the first lap name no leader.
    if (Lanes.LanePosition[lane] == 1 && Lanes.LapCount[lane] >= 1) return lane;
  }
  return 0;
}

// The first leader is only noted; a change is said, at most once in kLeaderCallGapS.
void FollowLeader() {
  VoiceFollower& f = voiceFollower;
  int leader = Leader();
  if (leader == 0 || leader == f.leader) return;
  if (f.leader == 0) {
    f.leader = leader;
    f.leaderCalledAt = Race.RaceElapsed;
    return;
  }
  // f.leader stays unchanged inside the gap, so a change that still holds after kLeaderCallGapS is
  // announced then.
  if (Race.RaceElapsed - f.leaderCalledAt < kLeaderCallGapS) return;
  f.leader = leader;
  f.leaderCalledAt = Race.RaceElapsed;
  if (On(VoiceKind::kLeader)) Say(kSlotLeader, LaneCall("leader", leader));
}

bool TimeLimited() {
  return Race.TimeRaceMode || Race.SeriesRaceMode || Race.SeriesRunsMode ||
         (Race.TrainingMode && settings.TrainingTimed);
}

// The mark just reached: the smallest one at or above left, below target and not called.
int MarkReached(const int* marks, size_t count, int left, int target, int& called) {
  // Example: left 4, target 20, called 0. Both 10 and 5 qualify, and reached ends as 5. After that
  // only 3 or 1 can follow. Marks at or above the target, such as 10 in a 10-lap race, are never
  // called.
  int reached = 0;
  for (size_t i = 0; i < count; ++i) {
    int mark = marks[i];
    if (mark < target && left <= mark && (called == 0 || mark < called)) reached = mark;
  }
  if (reached != 0 && left > 0) called = reached;
  // At zero or below nothing is called and called keeps its value.
  return left > 0 ? reached : 0;
}

void FollowToGo() {
  VoiceFollower& f = voiceFollower;
  if (Race.LapRaceMode) {
    int leader = Leader();
    if (leader == 0) return;
    int left = settings.LapRaceLaps - display::ShownLapCount(leader);
    int mark = MarkReached(kLapMarks, std::size(kLapMarks), left, settings.LapRaceLaps, f.lapMark);
    // Except on the last lap, the laps actually left are said, and these may be fewer than the
    // mark after a jump.
    if (mark == 1) Say(kSlotToGo, CallWords("togo.last"));
    if (mark > 1) Say(kSlotToGo, Counted("togo.laps", left));
  } else if (TimeLimited()) {
    int target = (settings.TimeUnitSeconds ? 1 : 60) * Race.RaceTarget;
    // Elapsed time is floored and clamped at 0. With a 5-minute target of 300 and 240.7 s elapsed,
    // left is 60 and "togo.minute" is said.
    int left = target - static_cast<int>(std::floor(std::max(0.0, Race.RaceElapsed)));
    int mark = MarkReached(kTimeMarks, std::size(kTimeMarks), left, target, f.timeMark);
    if (mark >= 120 && mark % 60 == 0) Say(kSlotToGo, Counted("togo.minutes", mark / 60));
    if (mark == 60) Say(kSlotToGo, CallWords("togo.minute"));
    if (mark > 0 && mark < 60) Say(kSlotToGo, Counted("togo.seconds", mark));
  }
}

std::string LapsWords(int laps) {
  return laps == 1 ? CallWords("laps.one") : Counted("laps", laps);
}

std::string ListWords(const std::vector<int>& lanes) {
  std::string text;
  for (size_t i = 0; i < lanes.size(); ++i) {
    // For lanes {2, 3, 5} this gives "2, 3", the "and" word, then " 5".
    if (i > 0) text += i + 1 == lanes.size() ? " " + CallWords("and") + " " : ", ";
    text += std::to_string(lanes[i]);
  }
  return text;
}

bool SeriesHeat() {
  return Race.SeriesRaceMode || Race.SeriesRunsMode;
}

}  // namespace

bool ParseVoiceKinds(std::string_view text, unsigned& kinds, std::string& error) {
  kinds = 0;
  while (true) {
    // An empty text or an empty name between commas is reported as unknown. "best,end" sets two
    // bits.
    std::string_view name = text.substr(0, text.find(','));
    auto known = std::find_if(std::begin(kKindNames), std::end(kKindNames),
                              [&](const KindName& k) { return name == k.name; });
    if (known == std::end(kKindNames)) {
      error = "unknown kind of call: \"" + std::string(name) + "\"";
      return false;
    }
    kinds |= VoiceBit(known->kind);
    // The last name has been taken once no comma is left.
    if (name.size() == text.size()) return true;
    text.remove_prefix(name.size() + 1);
  }
}

bool LoadCallTexts(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  CallTable table;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // Strips the carriage return from CRLF lines, and skips blank lines and lines starting with
    // '#'.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::array<std::string, 4> fields;
    size_t count = 0, from = 0;
    // Splits at tabs. A line with fewer than four fields leaves count below four, and a line with
    // more leaves from inside the line, so both are rejected.
    for (; count < fields.size() && from <= line.size(); ++count) {
      size_t tab = std::min(line.find('\t', from), line.size());
      fields[count] = line.substr(from, tab - from);
      from = tab + 1;
    }
    if (count != fields.size() || from <= line.size()) {
      error = path + ":" + std::to_string(number) + ": a key and three languages expected";
      return false;
    }
    // When a key appears twice, the later line wins.
    table[fields[0]] = {fields[1], fields[2], fields[3]};
  }
  // callTable is replaced only after the whole file has parsed, so a file that fails leaves the
  // previous table in use.
  callTable = std::move(table);
  return true;
}

std::string CallWords(std::string_view key) {
  auto found = callTable.find(key);
  if (found == callTable.end()) return "";
  // As the language file: a language it does not hold falls back to the first.
  int language = settings.Language >= 1 && settings.Language <= 3 ? settings.Language : 1;
  return found->second[static_cast<size_t>(language - 1)];
}

void StartVoiceCalls() {
  // Clears the noted leader, the marks and the best lap for the new race, and seeds trackRecord
  // with the current record.
  voiceFollower = VoiceFollower{};
  voiceFollower.trackRecord = Race.TrackRecord;
}

void FollowVoiceCalls() {
  // Says nothing while LapsBlocked is set.
  if (VoiceKinds == 0 || Race.LapsBlocked) return;
  FollowBestLap();
  FollowLeader();
  if (On(VoiceKind::kToGo)) FollowToGo();
}

void CallFalseStart(int lane) {
  if (!On(VoiceKind::kFalse)) return;
  std::vector<int> lanes;
  for (int marked = 1; marked <= core::kMaxLanes; ++marked) {
    // Lane 0 calls every lane marked in FalseStartLane, and any other value calls just that lane.
    if (lane == 0 ? Lanes.FalseStartLane[marked] : marked == lane) lanes.push_back(marked);
  }
  if (lanes.empty()) return;
  std::string text = CallWords(lanes.size() == 1 ? "false.lane" : "false.lanes");
  Fill(text, "{lanes}", ListWords(lanes));
  Say(kSlotFalseStart, text);
}

void CallTrackCall(bool fromInterface, bool ends) {
  // The source noted when the call starts is reused when it ends. A call from the interface is
  // gated by kCall, and one from the keyboard by kFalse.
  if (!ends) voiceFollower.trackCallFromInterface = fromInterface;
  fromInterface = ends ? voiceFollower.trackCallFromInterface : fromInterface;
  if (!On(fromInterface ? VoiceKind::kCall : VoiceKind::kFalse)) return;
  Say(kSlotTrackCall, CallWords(ends ? "call.end" : "call"));
}

void CallRaceEnd() {
  if (!On(VoiceKind::kEnd)) return;
  std::string text = CallWords("end");
  // The heat number is said only for series heats with a number above 0.
  if (SeriesHeat() && Race.HeatNumber > 0) {
    text = CallWords("end.heat");
    Fill(text, "{heat}", std::to_string(Race.HeatNumber));
  }
  int lanes = std::clamp(core::LanesInUse(), 0, core::kMaxLanes);
  for (int place = 1; place <= kPlacesCalled; ++place) {
    for (int lane = 1; lane <= lanes; ++lane) {
      // Lanes sharing a place are each called, and lanes without a lap are left out.
      if (Lanes.LanePosition[lane] != place || Lanes.LapCount[lane] < 1) continue;
      std::string line = CallWords("place");
      Fill(line, "{place}", CallWords("place." + std::to_string(place)));
      Fill(line, "{laps}", LapsWords(display::ShownLapCount(lane)));
      text += " " + LaneWords(line, lane);
    }
  }
  // keep is set only for this call.
  Say(kSlotEnd, text, true);
}

void CallNextHeat(int heat) {
  if (!On(VoiceKind::kNext)) return;
  std::string names;
  int lanes = std::clamp(core::LanesInUse(), 0, core::kMaxLanes);
  for (int lane = 1; lane <= lanes; ++lane) {
    if (settings.LaneDriver[lane] == 0) continue;
    // Lanes with a driver are joined with "; ", and the empty fields of each lane are tidied.
    names += (names.empty() ? "" : "; ") + LaneCall("next.lane", lane);
  }
  std::string text = CallWords("next");
  Fill(text, "{heat}", std::to_string(heat));
  Fill(text, "{line-up}", names);
  Say(kSlotNext, Tidy(text));
}

}  // namespace race
