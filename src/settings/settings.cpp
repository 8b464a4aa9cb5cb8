/*
 * Moves the ZOK.INI image of 125 16-bit words into the one Settings record and back, repairs
 * out-of-range values and derives the values the rest of the program reads. Loading goes from
 * bytes to words, with defaults filling anything missing, then through UnpackWords, CheckSettings
 * and ApplySettings. Saving packs the fields on top of Words, so unnamed words and bits keep what
 * the file held, and writes them over the start of the existing file. Words is the shared anchor:
 * unpacking sets it, a successful save replaces it, and a failed save restores the fields from it.
 */
#include "settings/settings.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/durable-files.h"
#include "platform/files.h"
#include "settings/globals.h"
#include "ui/globals.h"
#include "ui/message.h"
#include "ui/texts.h"

namespace settings {

// Whole-word settings and where they lie in the file.
struct WordField {
  int word;
  int Settings::*field;
};

// Each field is copied whole to and from its word. Words absent here and outside the colour,
// driver and option ranges (25, 31-36 and the like) keep their file values through Words.
static const WordField kWordFields[] = {
    {12, &Settings::ColourK},
    {15, &Settings::TrainingTime},
    {16, &Settings::LapRaceLaps},
    {17, &Settings::TimeRaceTime},
    {18, &Settings::SeriesHeatTarget},
    {19, &Settings::QualifyingTime},
    {20, &Settings::RunsCount},
    {21, &Settings::RunsHeatTarget},
    {22, &Settings::StoredInterfaceKind},
    {23, &Settings::CurrentTrack},
    {24, &Settings::TrainingKind3Value},
    {26, &Settings::CountdownSeconds},
    {27, &Settings::RunOutSeconds},
    {28, &Settings::PreparationTime},
    {29, &Settings::PracticeTime},
    {30, &Settings::SignalToneMs},
    {37, &Settings::PanelStyle},
    {39, &Settings::SeriesLimitKind},
    {40, &Settings::TrackLaneCount},
    {41, &Settings::LaneCount},
    {42, &Settings::QualifyingPanelStyle},
    {44, &Settings::TrainingPause},
    {45, &Settings::SettingsRevision},
    {46, &Settings::LinesPerPage},
    {57, &Settings::Language},
    {59, &Settings::PostRaceWait},
    {60, &Settings::HeatResultWait},
    {61, &Settings::PowerOnDelay},
    {63, &Settings::QualifyingLane},
    {64, &Settings::LapRaceEndRule},
    {65, &Settings::ColourM},
    {66, &Settings::ColourN},
    {67, &Settings::ColourO},
    {68, &Settings::PrinterPort},
    {77, &Settings::AutoPrintList},
    {78, &Settings::RandomCountdownMin},
    {79, &Settings::RandomCountdownMax},
    {80, &Settings::PrintListKind},
    {82, &Settings::ResultPathMenuChoice},
    {83, &Settings::AutoSaveList},
    {84, &Settings::StartProcedure},
    {87, &Settings::DriverFieldMode},
    {88, &Settings::StartLightMode},
    {89, &Settings::WatchdogSeconds},
    {90, &Settings::LaneCountOverride},
};

// These words are written as 0 on every save, whatever the file held.
static const int kReservedWords[] = {38, 43, 62, 69, 70, 71, 72, 73, 74, 75, 76};

struct OptionBit {
  int word;
  int bit;
  bool Settings::*flag;
};

// Bits not listed keep their value from Words, because PackWords starts from that image.
static const OptionBit kOptionBits[] = {
    {kWordOptionsA, 0, &Settings::TrainingTimed},
    {kWordOptionsA, 3, &Settings::ColourDisplay},
    {kWordOptionsA, 5, &Settings::PartLapDetail},
    {kWordOptionsA, 6, &Settings::CountdownPower},
    {kWordOptionsA, 7, &Settings::PreparationTimerOption},
    {kWordOptionsA, 8, &Settings::PracticeOption},
    {kWordOptionsA, 9, &Settings::PointsRanking},
    {kWordOptionsA, 10, &Settings::TrackCallKey},
    {kWordOptionsA, 11, &Settings::ProgrammePageFlag},
    {kWordOptionsA, 12, &Settings::AlternateGroups},
    {kWordOptionsA, 13, &Settings::OneGroupOption},
    {kWordOptionsB, 0, &Settings::SharedDriverFile},
    {kWordOptionsB, 1, &Settings::ResultTableByLanes},
    {kWordOptionsB, 2, &Settings::FinishLapOption},
    {kWordOptionsB, 4, &Settings::QualifyByDistance},
    {kWordOptionsB, 6, &Settings::LeaderHighlight},
    {kWordOptionsB, 7, &Settings::ZigzagRotation},
    {kWordOptionsB, 8, &Settings::ClubPreset},
    {kWordOptionsB, 10, &Settings::InterfaceClub},
    {kWordOptionsB, 13, &Settings::HighlightInverted},
    {kWordOptionsB, 14, &Settings::AutoPrintResults},
    {kWordOptionsC, 0, &Settings::PrintOption1},
    {kWordOptionsC, 1, &Settings::PrintOption2},
    {kWordOptionsC, 2, &Settings::PrintOption3},
    {kWordOptionsC, 3, &Settings::PrintOption4},
    {kWordOptionsC, 4, &Settings::PrintOption5},
    {kWordOptionsC, 5, &Settings::FalseStartAborts},
    {kWordOptionsC, 6, &Settings::BestLapDate},
    {kWordOptionsC, 7, &Settings::ChooseNextGroup},
    {kWordOptionsC, 8, &Settings::ResumeEventOption},
    {kWordOptionsC, 9, &Settings::CarriedLapsInPositions},
    {kWordOptionsC, 10, &Settings::RandomCountdown},
    {kWordOptionsC, 11, &Settings::KeepLanesPowered},
    {kWordOptionsC, 13, &Settings::LaneOrderReversed},
    {kWordOptionsC, 14, &Settings::PanelLayoutFlipped},
    {kWordOptionsD, 0, &Settings::AutoSaveResults},
    {kWordOptionsD, 1, &Settings::StartUpFlag},
    {kWordOptionsD, 3, &Settings::StartPassAtStart},
    {kWordOptionsD, 4, &Settings::StandingsBeforeHeat},
    {kWordOptionsD, 5, &Settings::TimeUnitSeconds},
    {kWordOptionsD, 6, &Settings::BestSoFarList},
    {kWordOptionsD, 7, &Settings::InterfaceExtended},
};

// The shifts work on the unsigned value, so bit 15 is read and set like any other bit.
static bool BitOf(int16_t word, int bit) {
  return (static_cast<uint16_t>(word) >> bit) & 1u;
}

// For example, word 0x0001 with bit 3 switched on becomes 0x0009.
static void SetBit(int16_t& word, int bit, bool on) {
  uint16_t w = static_cast<uint16_t>(word);
  w = on ? static_cast<uint16_t>(w | (1u << bit)) : static_cast<uint16_t>(w & ~(1u << bit));
  word = static_cast<int16_t>(w);
}

// Values are copied unchecked; CheckSettings brings them into range afterwards.
void UnpackWords(const std::array<int16_t, kWordCount>& words) {
  Settings& s = settings;
  s.Words = words;
  s.ColourA = {words[0], words[1]};
  s.ColourB = {words[2], words[3]};
  for (int lane = 1; lane <= kMaxLanes; ++lane) s.LaneColour[lane] = words[3 + lane];
  // ColourL is stored foreground first, at word 13, with the background at 14; ColourA and ColourB
  // store the background first.
  s.ColourL = {words[14], words[13]};
  for (const WordField& f : kWordFields) s.*f.field = words[f.word];
  for (int lane = 1; lane <= kMaxLanes; ++lane) s.LaneDriver[lane] = words[48 + lane];
  for (const OptionBit& o : kOptionBits) s.*o.flag = BitOf(words[o.word], o.bit);
}

// Starts from the last stored image, so only named words and bits change.
std::array<int16_t, kWordCount> PackWords() {
  const Settings& s = settings;
  std::array<int16_t, kWordCount> w = s.Words;
  auto put = [&w](int k, int value) { w[k] = static_cast<int16_t>(value); };
  put(0, s.ColourA.bg);
  put(1, s.ColourA.fg);
  put(2, s.ColourB.bg);
  put(3, s.ColourB.fg);
  for (int lane = 1; lane <= kMaxLanes; ++lane) put(3 + lane, s.LaneColour[lane]);
  put(13, s.ColourL.fg);
  put(14, s.ColourL.bg);
  for (const WordField& f : kWordFields) put(f.word, s.*f.field);
  for (int lane = 1; lane <= kMaxLanes; ++lane) put(48 + lane, s.LaneDriver[lane]);
  for (int k : kReservedWords) w[k] = 0;
  for (const OptionBit& o : kOptionBits) SetBit(w[o.word], o.bit, s.*o.flag);
  // Bits 4 and 14 are written as copies of bits 3 and 13, and unpacking never reads them.
  SetBit(w[kWordOptionsA], 4, s.ColourDisplay);
  SetBit(w[kWordOptionsA], 14, s.OneGroupOption);
  return w;
}

static void Limit(int& value, int lo, int hi) {
  value = std::clamp(value, lo, hi);
}

// Unlike Limit, which moves a value to the nearest bound, Replace substitutes a fixed value.
// Language 9 becomes 1 here, where Limit would give 6.
static void Replace(int& value, int lo, int hi, int replacement) {
  if (value < lo || value > hi) value = replacement;
}

// The repairs a stored file has always had.
static void CheckStoredRanges(Settings& s) {
  Replace(s.StoredInterfaceKind, 0, 2, 0);
  if (s.Words[25] < 0 || s.Words[25] > 4) s.Words[25] = 0;  // spare, but always checked
  if (s.StoredInterfaceKind == 0) s.RunOutSeconds = 0;
  Replace(s.PanelStyle, 1, 3, 1);
  Replace(s.SeriesLimitKind, 1, 4, 1);
  // For example, with TrackLaneCount 4 and LaneCount 6, LaneCount becomes 2. A nonzero override
  // then wins even above the track's count.
  if (s.LaneCount > s.TrackLaneCount || s.LaneCount < kMinLanesInUse) s.LaneCount = kMinLanesInUse;
  if (s.LaneCountOverride > 0) s.LaneCount = s.LaneCountOverride;
  Replace(s.TrainingPause, 0, 999, 60);
  // A file of another revision gets both waits reset to 60 seconds and is marked as current.
  if (s.SettingsRevision != kSettingsRevision) {
    s.PostRaceWait = 60;
    s.HeatResultWait = 60;
    s.SettingsRevision = kSettingsRevision;
  }
  Replace(s.Language, 1, 6, 1);
  if (s.QualifyingLane > s.LaneCount || s.QualifyingLane < 1) s.QualifyingLane = 2;
  Replace(s.LapRaceEndRule, 1, 3, 1);
  Replace(s.PrinterPort, 1, 3, 1);
  Replace(s.AutoPrintList, 1, 3, 1);
  Replace(s.PrintListKind, 1, 3, 1);
  // Limit rather than Replace, so 0 becomes 1 and 7 becomes 3.
  Limit(s.AutoSaveList, 1, 3);
  Replace(s.StartProcedure, 1, 5, 5);
  Replace(s.DriverFieldMode, 0, 2, 0);
}

// A damaged file must not reach the rest of the program with values it cannot work with
// (lane arrays, loops over counts, the random countdown), so every setting with a known
// range is brought into it, at the nearest limit.
static void CheckKnownRanges(Settings& s) {
  for (ColourSetting* c : {&s.ColourA, &s.ColourB, &s.ColourL}) {
    Limit(c->bg, 0, 7);
    Limit(c->fg, 0, 15);
  }
  for (int lane = 1; lane <= kMaxLanes; ++lane) Limit(s.LaneColour[lane], 0, 15);
  Limit(s.ColourK, 0, 15);
  for (int* c : {&s.ColourM, &s.ColourN, &s.ColourO}) Limit(*c, 0, 7);
  for (int* v : {&s.TrainingTime, &s.LapRaceLaps, &s.TimeRaceTime, &s.SeriesHeatTarget,
                 &s.QualifyingTime, &s.RunsHeatTarget, &s.PreparationTime, &s.PracticeTime})
    Limit(*v, 1, 999);
  Limit(s.RunsCount, 1, 99);
  Limit(s.TrainingKind3Value, 1, 30000);
  Limit(s.CurrentTrack, 1, 18);
  Limit(s.CountdownSeconds, 1, 10);
  Limit(s.RunOutSeconds, 0, 9);
  Limit(s.SignalToneMs, 0, 5000);
  Limit(s.QualifyingLane, 1, kMaxLanes);
  Replace(s.QualifyingPanelStyle, 1, 3, 1);
  Limit(s.LinesPerPage, 10, 99);
  for (int lane = 1; lane <= kMaxLanes; ++lane) Limit(s.LaneDriver[lane], 0, 99);
  Limit(s.PostRaceWait, 1, 99);
  Limit(s.HeatResultWait, 1, 99);
  Limit(s.PowerOnDelay, 0, 10);
  Limit(s.RandomCountdownMin, 0, 9);
  Limit(s.RandomCountdownMax, 0, 10);
  // Keeps Min below Max. Min 9 with Max 5 becomes Min 4. With Max 0, both end at 0.
  if (s.RandomCountdownMin >= s.RandomCountdownMax)
    s.RandomCountdownMin = std::max(0, s.RandomCountdownMax - 1);
  Replace(s.StartLightMode, 1, 3, 3);
  Limit(s.WatchdogSeconds, 1, 99);
}

// The override is bounded here before CheckStoredRanges copies it into LaneCount.
void CheckSettings() {
  // The lane counts bound the others; the stored repairs come next, so that a value they
  // name gets exactly their result.
  Limit(settings.TrackLaneCount, 2, kMaxLanes);
  Limit(settings.LaneCountOverride, 0, kMaxLanes);
  CheckStoredRanges(settings);
  CheckKnownRanges(settings);
}

void SetColourPreset(Settings& s) {
  s.ColourA = {1, 7};
  s.ColourB = {4, 0};
  s.LaneColour = {0, 4, 15, 2, 14, 5, 7, 10, 11};
  s.ColourK = 15;
  s.ColourL = {3, 0};
  s.ColourM = 7;
  s.ColourN = 2;
  s.ColourO = 5;
}

// Overwrites every colour field, so a save after this stores the monochrome values.
void SetMonochromeColours(Settings& s) {
  s.ColourA = {0, 7};
  s.ColourB = {0, 7};
  for (int lane = 1; lane <= kMaxLanes; ++lane) s.LaneColour[lane] = 15;
  s.ColourK = 15;
  s.ColourL = {0, 7};
  s.ColourM = s.ColourN = s.ColourO = 0;
}

// Copies the values the ui draws with, so it must follow any change to the colours or to
// LaneCount.
static void UpdatePalette(const Settings& s) {
  ui::palette.box = {s.ColourB.fg, s.ColourB.bg};
  ui::palette.page = {s.ColourL.fg, s.ColourL.bg};
  ui::palette.chooser_bg = s.ColourN;
  ui::palette.lanes_in_use = s.LaneCount;
}

// The flags live unpacked in the record (the pages switch them there), so the option
// words were unpacked when the file was read and are packed again when it is written.
void ApplySettings() {
  // The pages switch fields directly, so this repeats several load-time repairs before deriving
  // anything. ResultTableByLanes is forced off above 6 lanes. Monochrome replaces the colours when
  // ColourDisplay is off. ComputeLaneLayout runs once LaneCount is final, and UpdatePalette runs
  // last so the ui sees the final colours.
  Settings& s = settings;
  if (s.LaneCountOverride > 0) s.LaneCount = s.LaneCountOverride;
  if (s.StoredInterfaceKind < 0 || s.StoredInterfaceKind > 2) s.StoredInterfaceKind = 0;
  s.InterfaceKind = s.StoredInterfaceKind;
  if (s.LaneCount > 6) s.ResultTableByLanes = false;
  s.LapTimeDecimals = 3;
  if (!s.ColourDisplay) SetMonochromeColours(s);
  s.DriverFileNumber = s.SharedDriverFile ? 1 : s.CurrentTrack;
  ComputeLaneLayout();
  if (s.SettingsRevision != kSettingsRevision) {
    s.PostRaceWait = 60;
    s.HeatResultWait = 60;
    s.SettingsRevision = kSettingsRevision;
  }
  Replace(s.TrainingPause, 0, 999, 60);
  Replace(s.Language, 1, 6, 1);
  Replace(s.AutoPrintList, 1, 3, 1);
  Replace(s.PrintListKind, 1, 3, 1);
  s.PrintListTotalTime = s.PrintListKind == 2;
  s.PrintListBestLap = s.PrintListKind == 3;
  s.LaneColumnWidth = s.LaneCount < 7 ? 11 : 8;
  // The standard interface can keep no lanes powered and has no run-out time.
  if (s.InterfaceKind == 0) {
    s.KeepLanesPowered = false;
    s.RunOutSeconds = 0;
  }
  Limit(s.AutoSaveList, 1, 3);
  Replace(s.StartProcedure, 1, 5, 5);
  Replace(s.DriverFieldMode, 0, 2, 0);
  s.DriverFieldMode1 = s.DriverFieldMode == 1;
  s.DriverFieldMode2 = s.DriverFieldMode == 2;
  // The best-lap date is kept only with driver field mode 1.
  if (s.DriverFieldMode != 1) s.BestLapDate = false;
  UpdatePalette(s);
}

// For example, lanes 10 gives 8 and lanes 1 gives 2. Only lanes whose driver is 0 get the driver
// of their own number.
void TakeInterfaceLanes(int lanes) {
  Settings& s = settings;
  const int n = std::clamp(lanes, kMinLanesInUse, kMaxLanes);
  s.TrackLaneCount = s.LaneCount = n;
  for (int lane = 1; lane <= n; ++lane)
    if (s.LaneDriver[lane] == 0) s.LaneDriver[lane] = lane;
  if (n > 6) s.ResultTableByLanes = false;
  s.LaneColumnWidth = n < 7 ? 11 : 8;
  ComputeLaneLayout();
  UpdatePalette(s);
}

// SetDefaults writes into the global record, so the record is saved around it and put back.
static std::array<int16_t, kWordCount> DefaultWords() {
  Settings saved = settings;
  SetDefaults();
  std::array<int16_t, kWordCount> words = PackWords();
  settings = saved;
  return words;
}

bool LoadSettings() {
  std::array<int16_t, kWordCount> words = DefaultWords();
  std::string bytes;
  // A short file is taken as far as it goes; the words it lacks keep their defaults. One that
  // cannot be read (a folder in its place) gives the defaults and false.
  const bool read = platform::ReadWholeFile("ZOK.INI", bytes) == 0;
  // Bytes past kFileBytes and an odd final byte are ignored. Low byte first: 0x2C then 0x01 gives
  // 300.
  const size_t n = std::min(bytes.size(), static_cast<size_t>(kFileBytes));
  for (size_t k = 0; read && 2 * k + 1 < n; ++k)
    words[k] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * k]) |
                                    (static_cast<uint8_t>(bytes[2 * k + 1]) << 8));
  UnpackWords(words);
  CheckSettings();
  ApplySettings();
  return read;
}

static std::string WordBytes(const std::array<int16_t, kWordCount>& words) {
  std::string bytes(kFileBytes, '\0');
  for (int k = 0; k < kWordCount; ++k) {
    uint16_t w = static_cast<uint16_t>(words[k]);
    bytes[2 * k] = static_cast<char>(w & 0xFF);
    bytes[2 * k + 1] = static_cast<char>(w >> 8);
  }
  return bytes;
}

// Only over a ZOK.INI that is there; written whole beside it and renamed over it, so that a
// save cut short leaves the old settings. A save that fails is reported, and the settings go
// back to what the file holds: no page shows a value that is not stored.
bool SaveSettings() {
  std::string bytes;
  int error = platform::ReadWholeFile("ZOK.INI", bytes);
  // A missing file returns false without a report; any other read error skips the write and is
  // reported below.
  if (error == ENOENT) return false;  // never created here
  std::array<int16_t, kWordCount> words = PackWords();
  if (error == 0) {
    // The words go over the file's start; anything a longer file holds after them stays.
    const std::string start = WordBytes(words);
    // A file shorter than 250 bytes ends up exactly the new image, while a 300-byte file keeps
    // bytes 250 to 299.
    bytes.replace(0, std::min(bytes.size(), start.size()), start);
    error = platform::ReplaceFileDurably("ZOK.INI", bytes);
  }
  if (error == 0) {
    // Later failures restore to this image.
    settings.Words = words;
    return true;
  }
  ui::ReportFileError("ZOK.INI", error);
  // Fields return to the last stored words.
  UnpackWords(settings.Words);
  return false;
}

// Writes exactly 250 bytes, whether or not ZOK.INI already exists.
bool CreateSettingsFile() {
  return platform::ReplaceFileDurably("ZOK.INI", WordBytes(PackWords())) == 0;
}

}  // namespace settings
