// The spoken calls: the words of each kind in each language from a small race state, and
// when a call is made, repeated or left out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/reset-state.h"
#include "core/globals.h"
#include "core/race-state.h"
#include "drivers/globals.h"
#include "platform/files.h"
#include "race/globals.h"
#include "race/voice-calls.h"
#include "settings/globals.h"

namespace {

using core::Lanes;
using core::Race;
using race::VoiceKind;
using settings::settings;

// One utterance as handed to the sink: its kind, whether it is kept, the voice code and the text.
struct Said {
  int kind;
  bool keep;
  std::string voice, text;
};
// A global because Capture is a plain function used as the sink; SetUp clears it.
std::vector<Said> said;

// Installed as race::voiceSink, so utterances are collected in the order they are made.
void Capture(int kind, bool keep, std::string voice, std::string text) {
  said.push_back({kind, keep, std::move(voice), std::move(text)});
}

// Lane with laps, best lap and position.
void SetLane(int lane, int laps, double best, int position) {
  Lanes.LapCount[lane] = static_cast<int16_t>(laps);
  Lanes.BestLapTime[lane] = best;
  Lanes.LanePosition[lane] = static_cast<uint8_t>(position);
}

class VoiceCalls : public ::testing::Test {
 protected:
  // SetUp loads the installed call table and fails with its error otherwise. Driver n sits on lane
  // n in a 20-lap race. StartVoiceCalls comes last, after the race state is set.
  void SetUp() override {
    app::ResetState();
    said.clear();
    std::string error;
    ASSERT_TRUE(race::LoadCallTexts(platform::InstalledDataPath("calls.txt"), error)) << error;
    race::voiceSink = Capture;
    race::VoiceKinds = race::kAllVoiceKinds;
    settings.LaneCount = 4;
    // Names stand padded in the driver file; one is not plain ASCII (code page 437).
    const char* kNames[] = {"", "Anna    ", "Bert", "J\x81rgen ", "Dirk"};
    for (int lane = 1; lane <= 4; ++lane) {
      settings.LaneDriver[lane] = lane;
      drivers::LaneDriverRecords[lane].Name = kNames[lane];
    }
    Race.LapRaceMode = true;
    settings.LapRaceLaps = 20;
    race::StartVoiceCalls();
  }
  void TearDown() override { app::ResetState(); }

  // Just the texts, in the order they were said.
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const Said& s : said) texts.push_back(s.text);
    return texts;
  }
};

struct TextCase {
  const char* what;
  std::function<void()> make;        // the race state and the call
  std::array<const char*, 3> words;  // German, English, Dutch
};

// Each make builds its state and ends with the call or calls. The test expects exactly one
// utterance from each.
const TextCase kTextCases[] = {
    {"best",
     [] {
       Lanes.LapCount[2] = 5;
       // The expected "3 Komma 4 1" reads the two decimals of 3.405 as single digits.
       Lanes.BestLapTime[2] = 3.405;
       race::FollowVoiceCalls();
     },
     {"Schnellste Runde, Spur 2, Bert, 3 Komma 4 1", "Fastest lap, lane 2, Bert, 3 point 4 1",
      "Snelste ronde, baan 2, Bert, 3 komma 4 1"}},
    {"record",
     [] {
       Lanes.LapCount[3] = 7;
       Lanes.BestLapTime[3] = 12.07;
       Race.TrackRecord = 12.07;
       Race.NewTrackRecord = true;
       Race.RecordLane = 3;
       race::FollowVoiceCalls();
     },
     {"Neuer Bahnrekord, Spur 3, Jürgen, 12 Komma 0 7",
      "New track record, lane 3, Jürgen, 12 point 0 7",
      "Nieuw baanrecord, baan 3, Jürgen, 12 komma 0 7"}},
    {"leader",
     [] {
       Lanes.LapCount[1] = 1;
       Lanes.LanePosition[1] = 1;
       // Nothing is said here. At 12 s elapsed, lane 4 leads and the change is said.
       race::FollowVoiceCalls();  // the first leader is not a change
       Race.RaceElapsed = 12;
       Lanes.LapCount[4] = 2;
       Lanes.LanePosition[4] = 1;
       Lanes.LanePosition[1] = 2;
       race::FollowVoiceCalls();
     },
     {"Neue Führung, Spur 4, Dirk", "New leader, lane 4, Dirk", "Nieuwe leider, baan 4, Dirk"}},
    {"laps to go",
     [] {
       // A 20-lap race with 10 laps done gives "10 to go", and 19 laps done gives "Last lap".
       Lanes.LapCount[1] = 10;
       Lanes.LanePosition[1] = 1;
       race::FollowVoiceCalls();
     },
     {"Noch 10 Runden", "10 laps to go", "Nog 10 ronden"}},
    {"last lap",
     [] {
       Lanes.LapCount[1] = 19;
       Lanes.LanePosition[1] = 1;
       race::FollowVoiceCalls();
     },
     {"Letzte Runde", "Last lap", "Laatste ronde"}},
    {"minutes to go",
     [] {
       Race.LapRaceMode = false;
       Race.TimeRaceMode = true;
       // With a target of 8 minutes, 480 s: at 180.5 s, 299.5 s are left ("5 minutes"); at 420 s,
       // 60 s are left ("one minute"); at 470.2 s, 9.8 s are left ("10 seconds").
       Race.RaceTarget = 8;  // minutes
       Race.RaceElapsed = 180.5;
       race::FollowVoiceCalls();
     },
     {"Noch 5 Minuten", "5 minutes to go", "Nog 5 minuten"}},
    {"one minute to go",
     [] {
       Race.LapRaceMode = false;
       Race.TimeRaceMode = true;
       Race.RaceTarget = 8;
       Race.RaceElapsed = 420;
       race::FollowVoiceCalls();
     },
     {"Noch eine Minute", "One minute to go", "Nog één minuut"}},
    {"seconds to go",
     [] {
       Race.LapRaceMode = false;
       Race.TimeRaceMode = true;
       Race.RaceTarget = 8;
       Race.RaceElapsed = 470.2;
       race::FollowVoiceCalls();
     },
     {"Noch 10 Sekunden", "10 seconds to go", "Nog 10 seconden"}},
    {"false start on lanes",
     [] {
       // Three lanes are joined with commas and "and", and the plural "lanes" is used.
       Lanes.FalseStartLane[1] = Lanes.FalseStartLane[3] = Lanes.FalseStartLane[4] = true;
       race::CallFalseStart();
     },
     {"Fehlstart, Spuren 1, 3 und 4", "False start, lanes 1, 3 and 4",
      "Valse start, banen 1, 3 en 4"}},
    {"false start that aborts",
     [] { race::CallFalseStart(2); },
     {"Fehlstart, Spur 2", "False start, lane 2", "Valse start, baan 2"}},
    {"track call",
     [] { race::CallTrackCall(true, false); },
     {"Streckenstopp", "Track call", "Baanstop"}},
    {"track clear",
     [] {
       race::CallTrackCall(false, false);
       // Only the call after the clear counts, so the case checks the words of
       // CallTrackCall(false, true) alone.
       said.clear();
       race::CallTrackCall(false, true);
     },
     {"Strecke frei", "Track clear", "Baan vrij"}},
    {"end",
     [] {
       SetLane(1, 12, 3.6, 2);
       SetLane(2, 12, 3.5, 1);
       // Lane 4 with one lap is still placed, with the singular "one lap".
       SetLane(3, 0, core::kNoBestLap, 4);  // never started: not placed
       SetLane(4, 1, 3.9, 3);
       race::CallRaceEnd();
     },
     {"Rennende. Erster, Spur 2, Bert, 12 Runden. Zweiter, Spur 1, Anna, 12 Runden. Dritter, "
      "Spur 4, Dirk, eine Runde.",
      "End of the race. First, lane 2, Bert, 12 laps. Second, lane 1, Anna, 12 laps. Third, lane "
      "4, Dirk, one lap.",
      "Einde van de race. Eerste, baan 2, Bert, 12 ronden. Tweede, baan 1, Anna, 12 ronden. "
      "Derde, baan 4, Dirk, één ronde."}},
    {"end of a heat",
     [] {
       Race.LapRaceMode = false;
       Race.SeriesRaceMode = true;
       Race.HeatNumber = 2;
       // Lanes 1, 2 and 4 were reset with no laps, so lane 3 is the only one placed.
       SetLane(3, 4, 3.6, 1);
       race::CallRaceEnd();
     },
     {"Ende von Lauf 2. Erster, Spur 3, Jürgen, 4 Runden.",
      "End of heat 2. First, lane 3, Jürgen, 4 laps.",
      "Einde van heat 2. Eerste, baan 3, Jürgen, 4 ronden."}},
    {"next heat",
     [] {
       settings.LaneDriver[2] = 0;                   // an empty lane is left out
       drivers::LaneDriverRecords[4].Name = "    ";  // a driver without a name
       race::CallNextHeat(3);
     },
     {"Nächster Lauf 3: Spur 1, Anna; Spur 3, Jürgen; Spur 4.",
      "Next heat 3: lane 1, Anna; lane 3, Jürgen; lane 4.",
      "Volgende heat 3: baan 1, Anna; baan 3, Jürgen; baan 4."}},
};

// SetUp runs again for each case and language, so no state or utterance carries over. Languages 1
// to 3 speak with the voices de, en and nl.
TEST_F(VoiceCalls, EachCallInEachLanguage) {
  const char* kVoices[] = {"de", "en", "nl"};
  for (const TextCase& c : kTextCases) {
    for (int language = 1; language <= 3; ++language) {
      SetUp();
      settings.Language = language;
      c.make();
      ASSERT_EQ(said.size(), 1u) << c.what << " " << language;
      EXPECT_EQ(said[0].text, c.words[language - 1]) << c.what;
      EXPECT_EQ(said[0].voice, kVoices[language - 1]) << c.what;
    }
  }
}

// Language 5 has no column in the table, so the German words and voice are used.
TEST_F(VoiceCalls, ALanguageTheTableLacksSpeaksTheFirst) {
  settings.Language = 5;
  race::CallTrackCall(false, false);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Streckenstopp"});
  EXPECT_EQ(said[0].voice, "de");
}

// When a track call is followed by the race end, only the result is marked to keep.
TEST_F(VoiceCalls, OnlyTheResultIsKeptWhenCallsPileUp) {
  race::CallTrackCall(false, false);
  race::CallRaceEnd();
  ASSERT_EQ(said.size(), 2u);
  EXPECT_FALSE(said[0].keep);
  EXPECT_TRUE(said[1].keep);
  EXPECT_NE(said[0].kind, said[1].kind);
}

TEST_F(VoiceCalls, KindsSwitchedOffStaySilent) {
  settings.Language = 2;
  // Only best laps and track calls are on. The record comes out as a best lap, while the false
  // start, the end and the next heat are silent, and just one "Track call" is heard.
  race::VoiceKinds = race::VoiceBit(VoiceKind::kBest) | race::VoiceBit(VoiceKind::kCall);
  SetLane(1, 10, 3.1, 1);
  Race.NewTrackRecord = true;  // said as a best lap: the record is off
  Race.TrackRecord = 3.1;
  Race.RecordLane = 1;
  race::FollowVoiceCalls();
  race::CallFalseStart(1);
  race::CallTrackCall(false, false);  // from the key: a "false" call
  race::CallTrackCall(true, false);   // from the interface
  race::CallRaceEnd();
  race::CallNextHeat(2);
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"Fastest lap, lane 1, Anna, 3 point 1 0", "Track call"}));
  said.clear();
  // With no kind switched on, even a new leader with a best lap says nothing.
  race::VoiceKinds = 0;
  SetLane(2, 11, 3.0, 1);
  race::FollowVoiceCalls();
  EXPECT_TRUE(said.empty());
}

// Lane 2's equal 3.5 is not new, and the mark of 10 to go is said once. A faster lap that is also
// a track record is said only as the record. A further record is said again, and 9 to go is no
// mark.
TEST_F(VoiceCalls, EachBestLapRecordAndMarkIsSaidOnce) {
  settings.Language = 2;
  SetLane(1, 9, 3.5, 1);
  race::FollowVoiceCalls();
  race::FollowVoiceCalls();  // nothing new
  SetLane(2, 9, 3.5, 2);     // as fast: not a new best lap of the race
  race::FollowVoiceCalls();
  SetLane(1, 10, 3.5, 1);  // the mark of 10 laps to go
  race::FollowVoiceCalls();
  race::FollowVoiceCalls();
  SetLane(2, 10, 3.25, 2);  // faster, and a track record
  Race.NewTrackRecord = true;
  Race.TrackRecord = 3.25;
  Race.RecordLane = 2;
  race::FollowVoiceCalls();
  SetLane(2, 10, 3.2, 2);  // a record again
  Race.TrackRecord = 3.2;
  race::FollowVoiceCalls();
  SetLane(1, 11, 3.5, 1);  // 9 to go: no mark
  race::FollowVoiceCalls();
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"Fastest lap, lane 1, Anna, 3 point 5 0", "10 laps to go",
                                      "New track record, lane 2, Bert, 3 point 2 5",
                                      "New track record, lane 2, Bert, 3 point 2 0"}));
}

TEST_F(VoiceCalls, TheLeaderIsCalledAtMostEveryTenSeconds) {
  settings.Language = 2;
  // Puts one lane first and all others second, with a lap so that it counts as leading.
  auto lead = [](int lane, double at) {
    for (int l = 1; l <= 4; ++l) Lanes.LanePosition[l] = static_cast<uint8_t>(l == lane ? 1 : 2);
    Lanes.LapCount[lane] = 1;
    Race.RaceElapsed = at;
    race::FollowVoiceCalls();
  };
  lead(1, 3);     // the first leader: noted
  lead(2, 8);     // 5 s later: held back
  lead(2, 12.9);  // still too early
  lead(2, 13);    // 10 s after the first: said now
  lead(3, 15);    // held back ...
  lead(1, 20);    // ... and back to lane 1 before it could be said
  lead(1, 24);
  lead(4, 30);  // 6 s after the last call
  lead(4, 34);
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"New leader, lane 2, Bert", "New leader, lane 1, Anna",
                                      "New leader, lane 4, Dirk"}));
}

// With 5 laps, 4 to go is not said, 3 to go and the last lap are, and nothing is said after
// finishing. In seconds with a 40 s target, only 30 s elapsed gives "10 seconds"; 31 s and the end
// do not repeat it.
TEST_F(VoiceCalls, MarksBeyondTheTargetAreNotSaid) {
  settings.Language = 2;
  settings.LapRaceLaps = 5;  // the race starts with 5 to go: no "5 laps to go"
  SetLane(1, 1, 3.5, 1);
  race::VoiceKinds = race::VoiceBit(VoiceKind::kToGo);
  race::FollowVoiceCalls();
  SetLane(1, 2, 3.5, 1);
  race::FollowVoiceCalls();
  SetLane(1, 4, 3.5, 1);
  race::FollowVoiceCalls();
  SetLane(1, 5, 3.5, 1);  // finished: nothing more
  race::FollowVoiceCalls();
  Race.LapRaceMode = false;
  Race.TimeRaceMode = true;
  settings.TimeUnitSeconds = true;
  Race.RaceTarget = 40;
  for (double t : {0.0, 25.0, 30.0, 31.0, 40.0}) {
    Race.RaceElapsed = t;
    race::FollowVoiceCalls();
  }
  EXPECT_EQ(Texts(), (std::vector<std::string>{"3 laps to go", "Last lap", "10 seconds to go"}));
}

TEST(VoiceKinds, ParsesTheCommaList) {
  struct Case {
    const char* text;
    bool ok;
    unsigned kinds;
  };
  using race::VoiceBit;
  // Kinds must be lower case and known, with no empty item and no trailing comma. Every failure
  // reports "unknown kind".
  const Case kCases[] = {
      {"best", true, VoiceBit(VoiceKind::kBest)},
      {"end,next,best", true,
       VoiceBit(VoiceKind::kEnd) | VoiceBit(VoiceKind::kNext) | VoiceBit(VoiceKind::kBest)},
      {"best,record,leader,togo,false,call,end,next", true, race::kAllVoiceKinds},
      {"", false, 0},
      {"best,", false, 0},
      {"Best", false, 0},
      {"best,,end", false, 0},
      {"lap", false, 0},
  };
  for (const Case& c : kCases) {
    unsigned kinds = 0;
    std::string error;
    EXPECT_EQ(race::ParseVoiceKinds(c.text, kinds, error), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(kinds, c.kinds) << c.text;
    } else {
      EXPECT_NE(error.find("unknown kind"), std::string::npos) << c.text;
    }
  }
}

TEST(CallTable, ADamagedTableIsRefusedWithItsLine) {
  app::ResetState();
  // Named by the process: another run of the tests may use the same temporary folder.
  std::string path = ::testing::TempDir() + "calls-damaged-" + std::to_string(getpid()) + ".txt";
  std::ofstream(path) << "# words\nvoice\tde\ten\tnl\nbest\tSchnell\tFast\n";
  std::string error;
  EXPECT_FALSE(race::LoadCallTexts(path, error));
  EXPECT_NE(error.find(":3:"), std::string::npos) << error;
  EXPECT_FALSE(race::LoadCallTexts(path + ".none", error));
  std::remove(path.c_str());
  EXPECT_EQ(race::CallWords("voice"), "") << "nothing taken from the damaged table";
}

}  // namespace
