// The settings that survive a restart (ZOK.INI), the results folder (PFAD.INI), the values
// derived from them, the lane layout of the race screen, and the language loader.
//
// One record, one instance: settings::settings (settings/globals.h). Fields carry the names the
// rest of the program uses; Words keeps the file image so that spare words and the option bits
// nobody names go back to the file as they came.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace settings {

constexpr int kWordCount = 125;  // ZOK.INI: 125 little-endian 16-bit words, no header
constexpr int kFileBytes = kWordCount * 2;
constexpr int kMaxLanes = 8;
// The race screen has no layout for fewer; the menu and the loader both keep to it.
constexpr int kMinLanesInUse = 2;
constexpr int kPanelWindows = 12;
constexpr int kSettingsRevision = 9;
constexpr int kResultPathLength = 35;
// The installation file that holds the service screen's access code, and its default.
constexpr const char* kServiceFile = "SERVICE.INI";
constexpr const char* kDefaultAccessCode = "917254";

// Option words and their word numbers in the file.
constexpr int kWordOptionsA = 47;
constexpr int kWordOptionsB = 48;
constexpr int kWordOptionsC = 58;
constexpr int kWordOptionsD = 81;

struct ColourSetting {
  int bg = 0;  // 0-7
  int fg = 7;  // 0-15
};

struct PanelRect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Settings {
  // The file as last read or written, word k at index k.
  std::array<int16_t, kWordCount> Words{};

  // Colour settings A to O. A: lists (with K), B: message and number boxes, C-J: lanes 1-8
  // (LaneColour[1..8]), L: pages and menus, M and N: settings pages and choosers, O: stored.
  ColourSetting ColourA{1, 7};
  ColourSetting ColourB{4, 0};
  std::array<int, kMaxLanes + 1> LaneColour{0, 4, 15, 2, 14, 5, 7, 10, 11};
  int ColourK = 15;
  ColourSetting ColourL{3, 0};
  int ColourM = 7;
  int ColourN = 2;
  int ColourO = 5;

  // Programme parameters.
  int TrainingTime = 0;                         // word 15
  int LapRaceLaps = 0;                          // 16
  int TimeRaceTime = 0;                         // 17
  int SeriesHeatTarget = 0;                     // 18
  int QualifyingTime = 0;                       // 19
  int RunsCount = 0;                            // 20
  int RunsHeatTarget = 0;                       // 21
  int StoredInterfaceKind = 0;                  // 22: 0 standard, 2 club
  int CurrentTrack = 0;                         // 23
  int TrainingKind3Value = 0;                   // 24
  int CountdownSeconds = 0;                     // 26, 1-10
  int RunOutSeconds = 0;                        // 27, 0-9
  int PreparationTime = 0;                      // 28, 1-999 s
  int PracticeTime = 0;                         // 29, 1-999 s
  int SignalToneMs = 0;                         // 30, 0-5000
  int PanelStyle = 1;                           // 37, 1-3
  int SeriesLimitKind = 1;                      // 39, 1-4
  int TrackLaneCount = 0;                       // 40: lanes of the track
  int LaneCount = 0;                            // 41: lanes in use
  int QualifyingPanelStyle = 0;                 // 42
  int TrainingPause = 0;                        // 44, 0-999 s
  int SettingsRevision = 0;                     // 45
  int LinesPerPage = 0;                         // 46, 10-99
  std::array<int, kMaxLanes + 1> LaneDriver{};  // 49-56: driver numbers, 0 = none
  int Language = 1;                             // 57, 1-6
  int PostRaceWait = 0;                         // 59, 1-99 s
  int HeatResultWait = 0;                       // 60, 1-99 s
  int PowerOnDelay = 0;                         // 61, 0-10 s
  int QualifyingLane = 1;                       // 63
  int LapRaceEndRule = 1;                       // 64, 1-3
  int PrinterPort = 1;                          // 68: LPT1-LPT3
  int AutoPrintList = 1;                        // 77, 1-3
  int RandomCountdownMin = 0;                   // 78, 0-9 s
  int RandomCountdownMax = 0;                   // 79, 0-10 s
  int PrintListKind = 1;                        // 80, 1-3
  int ResultPathMenuChoice = 0;                 // 82: last choice below the results-folder item
  int AutoSaveList = 1;                         // 83, 1-3
  int StartProcedure = 5;                       // 84, 1-5
  int DriverFieldMode = 0;                      // 87, 0-2
  int StartLightMode = 3;                       // 88
  int WatchdogSeconds = 0;                      // 89, 1-99
  int LaneCountOverride = 0;                    // 90: set on the service screen, 0 = none

  // OptionBitsA (word 47).
  bool TrainingTimed = false;           // bit 0
  bool ColourDisplay = false;           // bit 3 (bit 4 is written as its copy)
  bool PartLapDetail = false;           // 5
  bool CountdownPower = false;          // 6
  bool PreparationTimerOption = false;  // 7
  bool PracticeOption = false;          // 8
  bool PointsRanking = false;           // 9
  bool TrackCallKey = false;            // 10
  bool ProgrammePageFlag = false;       // 11: read by the programme pages, set by none
  bool AlternateGroups = false;         // 12
  bool OneGroupOption = false;          // 13 (bit 14 is written as its copy)

  // OptionBitsB (word 48).
  bool SharedDriverFile = false;    // bit 0
  bool ResultTableByLanes = false;  // 1
  bool FinishLapOption = false;     // 2
  bool QualifyByDistance = false;   // 4
  bool LeaderHighlight = false;     // 6
  bool ZigzagRotation = false;      // 7
  bool ClubPreset = false;          // 8
  bool InterfaceClub = false;       // 10 (start-up sets it when InterfaceKind is 2)
  bool HighlightInverted = false;   // 13
  bool AutoPrintResults = false;    // 14

  // OptionBitsC (word 58).
  bool PrintOption1 = false;            // bit 0
  bool PrintOption2 = false;            // 1
  bool PrintOption3 = false;            // 2
  bool PrintOption4 = false;            // 3
  bool PrintOption5 = false;            // 4
  bool FalseStartAborts = false;        // 5
  bool BestLapDate = false;             // 6
  bool ChooseNextGroup = false;         // 7
  bool ResumeEventOption = false;       // 8
  bool CarriedLapsInPositions = false;  // 9
  bool RandomCountdown = false;         // 10
  bool KeepLanesPowered = false;        // 11
  bool LaneOrderReversed = false;       // 13
  bool PanelLayoutFlipped = false;      // 14

  // OptionBitsD (word 81).
  bool AutoSaveResults = false;      // bit 0
  bool StartUpFlag = false;          // 1: set at start-up
  bool StartPassAtStart = false;     // 3
  bool StandingsBeforeHeat = false;  // 4
  bool TimeUnitSeconds = false;      // 5
  bool BestSoFarList = false;        // 6
  bool InterfaceExtended = true;     // 7 (on until the file says otherwise)

  // Derived by ApplySettings.
  int InterfaceKind = 0;            // 0 standard, 2 club; start-up may change it
  int DriverFileNumber = 1;         // 1 with SharedDriverFile, else CurrentTrack
  int LapTimeDecimals = 3;          // decimals of lap times on screen and in lists
  bool PrintListTotalTime = false;  // PrintListKind is 2
  bool PrintListBestLap = false;    // PrintListKind is 3
  int LaneColumnWidth = 11;         // lane tables of the printed lists: 11 below 7 lanes, else 8
  bool DriverFieldMode1 = false;    // personal bests in the driver file
  bool DriverFieldMode2 = false;    // per-format records in the driver file

  // Lane layout of the race screen (ComputeLaneLayout).
  std::array<int, kMaxLanes + 1> LaneColumn{0, 16, 24, 32, 40, 48, 56, 64, 72};
  std::array<PanelRect, kPanelWindows + 1> PanelWindow{};

  // PFAD.INI: the folder for stored results.
  std::string ResultPath;
  // The service screen's access code, kept in the installation file SERVICE.INI.
  std::string ServiceAccessCode = kDefaultAccessCode;
};

// At start-up, in this order: PrepareDataFolder, LoadSettings, LoadLanguage, LoadResultPath,
// LoadServiceAccessCode.

// Settings file. LoadSettings reads ZOK.INI (a short file as far as it goes, the rest
// counts as 0), applies the checks and ApplySettings; false (on the defaults) when the file
// cannot be read. The caller reports that once the texts are loaded.
bool LoadSettings();
void CheckSettings();  // the range checks that follow loading
void ApplySettings();
// Switches the unit of the programme times and converts the stored times to it (seconds at
// most 999, minutes rounded up).
void SetTimeUnitSeconds(bool seconds);
// The two colour presets of the colour page; a first start uses the colour one.
void SetColourPreset(Settings& s);
void SetMonochromeColours(Settings& s);
// Packs the flags and writes the 125 words over an existing ZOK.INI; never creates it. A
// failed write is reported, and the settings then go back to the words last stored.
bool SaveSettings();
// The words SaveSettings would write, for the file and for tests.
std::array<int16_t, kWordCount> PackWords();
void UnpackWords(const std::array<int16_t, kWordCount>& words);

// PFAD.INI.
void LoadResultPath();
void SaveResultPath();

// SPRACHEN.TXT into ui::Text; false when the file cannot be opened.
bool LoadLanguage();

// The access code of the service screen (SERVICE.INI in the data folder).
void LoadServiceAccessCode();

// Lane columns and large-figure windows from LaneCount and the two lane-order options.
void ComputeLaneLayout();

// The hidden service configuration screen (K on the settings menu).
void ServiceScreen();

// A first start in an empty data folder: creates ZOK.INI with the defaults, copies the
// installed SPRACHEN.TXT and creates BAHN.DAT with one track (through the track file, which
// app wires in) and SERVICE.INI with the default access code; files that exist are kept.
// False when one could not be made.
bool PrepareDataFolder();

// The track file lies above the settings; the first start reaches it through this.
struct FirstStartHooks {
  bool (*WriteFirstTrackFile)(const std::string& path) = nullptr;  // nullptr: no track file
};
// The defaults a new ZOK.INI gets (spare words 0).
void SetDefaults();
// A first start takes the track's lanes (clamped to 2..8) from the interface: all of them in
// use, each with the default driver of its number, and the layout that follows.
void TakeInterfaceLanes(int lanes);
// Writes a new ZOK.INI from the record; false when it cannot be written.
bool CreateSettingsFile();

}  // namespace settings
