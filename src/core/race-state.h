// The shared state of a race: the race clock, the race state with the link's fields, the
// per-lane state and the lap store. One instance of each, read and written directly by the
// race engine, the link, the race screen, the programmes and the results.
//
// Times are seconds held as double; they become real48 only in files and in the lap store.
// Lanes count from 1; element 0 of a per-lane array is unused unless a field says otherwise.
// Settings (lane count, programme targets, options, the lane drivers, the interface kind)
// stay in settings::settings and are read from there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/real48.h"

namespace core {

constexpr int kMaxLanes = 8;
constexpr int kMaxSlots = 15;  // the [1..15] lane arrays: the series uses slots above 8
constexpr int kMaxLapCapacity = 1000;
constexpr double kNoBestLap = 99.0;  // the value of every best lap that holds none yet
constexpr double kSecondsPerDay = 86400.0;

// ---- Race clock ----

struct RaceClock {
  double ClockNow = 0;        // last reading, seconds since midnight (+86400 after midnight)
  double LastSecondTime = 0;  // ClockNow at the last change of the whole second
  bool SecondTick = false;    // the last TickClock saw a new whole second
};

// ---- Race state ----

// Kinds of race, as stored in the race data files.
enum RaceKindCode : uint8_t {
  kKindFreeTraining = 0,
  kKindTimedTraining = 1,
  kKindLapRace = 2,
  kKindTimeRace = 3,
  kKindSeries = 4,
  kKindSeriesAfterQualifying = 5,
  kKindDuelSeries = 6,
  kKindSeriesRuns = 7,
};

struct RaceState {
  // Mode flags: each programme page sets its flag while it runs.
  bool TrainingMode = false;
  // TrainingTimed is settings::settings.TrainingTimed (stored with the options).
  bool TrainingKind3 = false;  // only together with TrainingMode
  bool TimeRaceMode = false;
  bool LapRaceMode = false;
  bool SeriesRaceMode = false;
  bool SingleLaneMode = false;  // the qualifying; only together with SeriesRaceMode
  bool SeriesRunsMode = false;

  // The running programme's target (minutes, seconds with TimeUnitSeconds, or laps), and
  // the kind with its derived display and end flags (ComputeRaceKind).
  int16_t RaceTarget = 0;
  uint8_t RaceKind = 0;
  bool FinishLapMode = false;    // after the time each lane finishes at its next pass
  bool OvertimeDisplay = false;  // series with SeriesLimitKind 2
  bool LargePanels = false;
  bool CompactPanels = false;
  int16_t SeriesPanelStyle = 1;  // PanelStyle as the series page took it over (3 counts as 2)

  // Series state the lap processing reads; the heat series sets it.
  bool HeatMenuActive = false;  // the heat menu of the heat series runs
  bool DuelMode = false;        // the series start option: every driver against every other
  bool NewGroupFlag = false;    // this heat starts a new group of drivers

  // Clocks.
  double RaceStartClock = 0;    // time of day at the start
  double RaceStartStamp = 0;    // interface clock at the start, whole seconds; 0 = not taken
  double InterfaceNow = 0;      // interface clock from the last "H" reply
  double RaceElapsed = 0;       // elapsed race time, stops deducted
  double PreviousElapsed = 0;   // RaceElapsed of the tick before
  double PcElapsed = 0;         // elapsed by the PC clock, stops deducted
  double InterfaceElapsed = 0;  // elapsed by the interface clock, stops deducted
  double StopTotal = 0;         // completed track-call stops of this race
  int16_t ElapsedMinutes = 0, ElapsedSeconds = 0;
  int16_t RemainingMinutes = 0, RemainingSeconds = 0;

  // Race control.
  bool EndRequested = false;
  bool RaceAborted = false;  // false start with abort
  bool LeftWithEsc = false;
  bool F9Pressed = false;
  bool F10Pressed = false;
  bool TimeOver = false;     // the time target was reached in finish-lap mode
  bool LapsBlocked = false;  // lap processing blocked during the start sequence
  bool NewTrackRecord = false;
  double BestToneStart = 0;     // time of day the best-lap tone started
  uint16_t BestToneMs = 0;      // its length; 0 = not sounding
  bool PowerOnPending = false;  // false-start lanes wait for PowerOnDelay

  // Track call.
  bool TrackCallKeyRequest = false;
  bool TrackCallInterfaceRequest = false;
  bool TrackCallRunning = false;
  bool StopInForce = false;  // lap replies ignored, race clock frozen
  bool CountdownRunning = false;
  bool TrackCallMessageShown = false;
  double TrackCallStart = 0, TrackCallEnd = 0;
  double CountdownStart = 0;
  double StopDuration = 0;  // of the current stop
  double TrackCallCheckTime = 0;
  int16_t LastCountdownFigure = 0;
  uint8_t TrackCallCount = 0;  // track calls started (the count the result lists print)
  uint8_t TrackCallsDone = 0;  // track calls completed

  // Link to the interface.
  bool LinkUp = false;
  uint8_t ComPort = 0;  // 1 or 2
  // InterfaceKind (0 standard, 2 club) is settings::settings.InterfaceKind.
  int16_t TrackLanes = 0;     // lanes the interface reported
  int16_t InfoLaneCount = 0;  // from the "I" reply (standard interface)
  int16_t ClubLaneCount = 0;  // from the "B" reply (club interface)
  bool CState = false;        // track-call input at the interface
  bool XState = false;
  bool XSeen = false;  // X went to 1; power returns when it goes back to 0
  bool RaceLoopActive = false;
  std::string ReplyBuffer;     // reply being assembled, at most 15 characters
  std::string CompletedReply;  // valid only in the parser call that took its ";"
  std::string PreviousReply;
  std::string DecodingCopy;
  uint32_t Stamp[kMaxLanes + 1] = {};          // ms; 0 = interface clock, 1-8 = lane passes
  uint32_t PreviousStamp[kMaxLanes + 1] = {};  // the stamp each one replaced
  bool PassPending[kMaxLanes + 1] = {};        // an "S" reply for the lane waits
  bool ClockReply = false;                     // an "H" reply was decoded
  uint32_t ClockReplies = 0;                   // "H" replies decoded: a device that answers
  bool LanePowerMark[kMaxLanes + 1] = {};      // the last power command for the lane was "on"
  // The race's millisecond line: interface time that runs on past the 32-bit wrap and past
  // an interface restart. Stamp AnchorStamp was read at time of day AnchorClock and stands at
  // AnchorLineMs on the line. Anchored only while the tick loop runs.
  bool ClockAnchored = false;
  bool StampPlaced = false;  // outside the tick loop: AnchorStamp is the last stamp placed
  uint32_t AnchorStamp = 0;
  int64_t AnchorLineMs = 0;
  double AnchorClock = 0;
  bool ClockCheckPending = false;  // "H1;" went out to judge a stamp out of step
  double ClockCheckSent = 0;       // time of day it went out
  // A clock reply behind the line: the interface restarted, or the reply was damaged on the
  // way. Taken as a restart only when the next reply agrees with it.
  bool RestartSeen = false;
  uint32_t RestartStamp = 0;  // the reply behind the line
  double RestartClock = 0;    // time of day it came

  // Track record and bookkeeping.
  double TrackRecord = 0;   // fastest lap on the track, lowered during the race
  uint8_t RecordLane = 0;   // lane that set it in this race; 0 = none
  uint8_t HeatNumber = 0;   // heat of the series, 1 upward; written into every lap record
  uint8_t CurrentLane = 0;  // the lane RecordLap records
};

// ---- Lane state: one array per field, indexed by lane ----

struct LaneState {
  int16_t LapCount[kMaxSlots + 1] = {};
  double LastLapTime[kMaxLanes + 1] = {};
  double BestLapTime[kMaxLanes + 1] = {};
  int16_t BestLapNumber[kMaxLanes + 1] = {};
  double LastPassTime[kMaxLanes + 1] = {};       // interface time of the last accepted pass
  double PreviousPassTime[kMaxLanes + 1] = {};   // the reference before the last one
  double NewPassTime[kMaxLanes + 1] = {};        // the pass being processed
  double LanePassClock[kMaxLanes + 1] = {};      // time of day of the last accepted pass
  double WatchdogPassClock[kMaxLanes + 1] = {};  // time of day of the last pass, idle watchdog
  double LapDeduction[kMaxLanes + 1] = {};       // stop time to take off the lap in progress
  double CarriedLaps[kMaxSlots + 1] = {};        // laps brought from earlier heats
  double CarriedTime[kMaxLanes + 1] = {};        // race time brought from the series standings
  double LaneRaceTime[kMaxSlots + 1] = {};       // pass time - RaceStartStamp - StopTotal
  double LanePoints[kMaxSlots + 1] = {};         // the second per-slot total: series points
  double LaneSpeed[kMaxLanes + 1] = {};          // km/h of the last lap; race average at the end
  double LaneScaleSpeed[kMaxLanes + 1] = {};
  double LaneMetres[kMaxLanes + 1] = {};
  int16_t LapsBehind[kMaxLanes + 1] = {};
  double GapToLeader[kMaxLanes + 1] = {};
  double LaneDistance[kMaxLanes + 1] = {};  // laps of the heat including the part lap
  bool DistanceMark[kMaxLanes + 1] = {};    // distance taken from a stored file ("/e")
  double DriverBest[kMaxLanes + 1] = {};    // personal best from the driver file; 99.0 = none
  uint8_t LanePosition[kMaxLanes + 1] = {};
  // The driver on each lane is settings::settings.LaneDriver[lane] (0 = no driver).
  bool PassThisTick[kMaxLanes + 1] = {};
  bool PassRecorded[kMaxLanes + 1] = {};  // copy of PassThisTick until the end rules ran
  bool LaneStarted[kMaxLanes + 1] = {};   // made its first pass; each pass now counts a lap
  bool LaneFinished[kMaxLanes + 1] = {};
  bool LaneIdle[kMaxLanes + 1] = {};
  bool FalseStartLane[kMaxLanes + 1] = {};
  bool StartPassDue[kMaxLanes + 1] = {};
  bool HeldPass[kMaxLanes + 1] = {};               // a pass out of step waits for the clock reply
  uint32_t HeldStamp[kMaxLanes + 1] = {};          // its stamp
  uint8_t FinishDisplayCount[kMaxLanes + 1] = {};  // 1, 2, 3 after LaneFinished was set
};

// ---- Lap store ----

// Flags of a lap record.
constexpr uint8_t kLapCarriedFirst = 0x01;  // first lap of a driver who brought laps
constexpr uint8_t kLapDeducted = 0x02;      // shortened by a track-call deduction

// The 10-byte record of the data files; in memory the number is held in host order,
// the file form comes from EncodeLapRecord.
struct LapRecord {
  platform::Real48 LapTime;
  int16_t LapNumber = 0;  // 0 for the record written at the lane's first pass
  uint8_t Flags = 0;
  uint8_t Heat = 0;
};
static_assert(sizeof(LapRecord) == 10);

void EncodeLapRecord(const LapRecord& record, uint8_t* out);  // 10 bytes, little-endian
LapRecord DecodeLapRecord(const uint8_t* in);

struct LapStore {
  int32_t LapCapacity = 0;  // records per lane, 1 to 1000
  // Per lane LapCapacity records from its base (index 0); WritePos is the lap in progress.
  std::vector<LapRecord> Records[kMaxLanes + 1];
  int32_t WritePos[kMaxLanes + 1] = {};
};

// The one instance of each is in core/globals.h.

// Sizes the store once at start-up (clamped to 1..1000); every record cleared.
void AllocateLapStore(int32_t capacity);

}  // namespace core
