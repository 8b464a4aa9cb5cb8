// The spoken race calls: each is built from the race state in the words of the settings'
// language (a table read from the data folder, calls.txt) and handed to the sound thread,
// which never makes the race wait.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace race {

// The kinds the race director can switch on (--voice=best,record,...).
enum class VoiceKind { kBest, kRecord, kLeader, kToGo, kFalse, kCall, kEnd, kNext };
constexpr unsigned kAllVoiceKinds = 0xFF;
constexpr unsigned VoiceBit(VoiceKind kind) {
  return 1u << static_cast<unsigned>(kind);
}

// A comma list of kind names into bits; false with the name it does not know.
bool ParseVoiceKinds(std::string_view text, unsigned& kinds, std::string& error);

// The leader is called again only this long (race seconds) after the last leader call.
constexpr double kLeaderCallGapS = 10;

// Reads the table of call words; false with why. The lines are KEY<TAB>de<TAB>en<TAB>nl.
bool LoadCallTexts(const std::string& path, std::string& error);
// The words of key in the settings' language; empty when the table lacks it.
std::string CallWords(std::string_view key);

// The words of each key in German, English and Dutch.
using CallTable = std::map<std::string, std::array<std::string, 3>, std::less<>>;

// What the race's calls so far said, so that each is said once.
struct VoiceFollower {
  double bestLap = 0;      // the race's best lap called; 0: none yet
  double trackRecord = 0;  // the track record when last looked at
  bool recordSeen = false;
  int leader = 0;  // the leader called (or the first one)
  double leaderCalledAt = 0;
  int lapMark = 0;   // the last laps-to-go mark called; 0: none
  int timeMark = 0;  // the last seconds-to-go mark called; 0: none
  bool trackCallFromInterface = false;
};

// Where the calls go: the sound thread, or a test. Kept calls (the result) are never dropped.
using VoiceSink = void (*)(int kind, bool keep, std::string voice, std::string text);

// At a race's start: nothing called yet.
void StartVoiceCalls();
// After each loop pass of a race: a new best lap or track record, a new leader, laps or time
// to go.
void FollowVoiceCalls();
// A false start on lane, or with 0 on the lanes the lane state marks.
void CallFalseStart(int lane = 0);
// A track call and its end; from the interface or from the key.
void CallTrackCall(bool fromInterface, bool ends);
// The end of a race or heat: the first three with their laps.
void CallRaceEnd();
// The next heat of a series as its line-up is shown: the lanes with their drivers.
void CallNextHeat(int heat);

}  // namespace race
