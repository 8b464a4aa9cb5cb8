// The heat series: the plan of groups and heats, the lane rotation, the order of the groups,
// the points of a heat, and the screens that run the series heat after heat.
//
// The plan functions work on the one plan record and read the settings, the race state and
// the entry list; the series run and its screens build on them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace series {

constexpr int kMaxGroups = 16;
constexpr int kGroupSlots = 15;  // drivers in one group
constexpr int kWaitingNames = 8;
constexpr int kWaitingNameWidth = 12;
constexpr int kMaxHeats = 255;  // heat numbers are one byte in the race data files

struct HeatGroup {
  // Slot k drives on lane k; slots above the lanes in use wait. 0 = empty.
  std::array<uint8_t, kGroupSlots + 1> Slot{};
  int Size = 0;       // drivers in the group, 1-15
  int HeatCount = 0;  // heats the group must run
  int HeatsRun = 0;
};

struct HeatPlan {
  std::array<HeatGroup, kMaxGroups + 1> Group{};
  int GroupCount = 0;    // 1-16
  int CurrentGroup = 0;  // the group whose heat runs next
  int TotalHeats = 0;
  std::array<bool, kMaxGroups + 1> SizeSetByHand{};  // set by F1 on the plan screen
};

struct SeriesState {
  bool SeriesEnded = false;
  bool PlanAborted = false;
  bool HeatRestart = false;
  int EventPartCount = 0;  // series with results in this event
  double SeriesTime = 0;   // RaceElapsed summed over the heats
};

// Clears the plan and the series state.
void ResetSeriesPlan();

// Group g as its letter: A for 1.
char GroupLetter(int g);
// Slots in use in the group's rotation: the larger of its size and the lanes in use.
int RotationSlots(int g);
// The heats each driver of group g drives in the whole series: the lanes in use in every
// round of the rotation, in each of its runs.
int HeatsPerDriver(int g);
// The drivers of one group: 15 for the one-group option and the series in runs, else the lanes.
int GroupLimit();

// Fills the groups with the drivers in the given order. Fresh: every group is filled up to
// the limit. Otherwise the sizes that stand are kept (a last group not set by hand closes at
// the limit).
void BuildGroups(bool fresh, std::span<const int> drivers);
// The plan screen: the groups built fresh from the drivers in order, sizes by hand, pages;
// Esc may leave the series (PlanAborted).
void HeatPlanScreen(std::span<const int> order);
// After the plan screen: the series in runs and the duel series in group 1, fewer drivers
// than lanes in one group. Cuts the entry count to 15 where those need it.
void InitPlan();
// HeatCount of each group and TotalHeats.
void CountHeats();
// The end test after a heat; heat is the number of the coming heat.
bool SeriesOver(int heat);

// The slot the driver in slot k holds after one heat of a group of r slots.
int SlotAfterHeat(int k, int r);
// The new slot list of a group after one heat, without the duel series.
void RotateSlots(int g);
// The duel series: the pair of the coming heat in slots 1 and 2, the pair after it in 3 and 4.
void RotateDuel(int coming_heat);
// Which group drives after group g's heat; may ask with PickGroup.
int NextGroupAfter(int g, int heat);
// Rotates group g after its heat and returns the group that drives next.
int RotateGroup(int g);

// The waiting drivers of group g in the order they will drive, at most eight; with
// alternating groups the drivers of the next group; in the duel series the next pair.
std::vector<int> WaitingDrivers(int g);
// Lane drivers from group g, the waiting list on the race screen.
void PrepareHeat(int g);

// Points of position p with L lanes in use.
int PointsForPosition(int p, int lanes);
// LanePoints of every lane in use from its position.
void AwardPoints();
// The form that lets the race director correct the points of the heat.
void EditPoints();

// The chooser of the next group; returns the group picked.
int PickGroup();
// Where the cursor of the chooser starts.
int FirstPickCursor(int heat);
// The next open group from g in the list (step +1 down, -1 up), with wrap-around; g when
// no other group is open.
int NextOpenGroup(int g, int step);
// Group finished: it has run its heats.
bool GroupFinished(int g);

}  // namespace series
