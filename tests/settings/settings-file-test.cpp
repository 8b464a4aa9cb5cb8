/*
 * Tests how the settings file ZOK.INI, a row of 16-bit words stored low byte first, is loaded,
 * repaired, packed and saved. Each test writes a word image into the DataFolder fixture's folder
 * and calls LoadSettings to unpack it into the global settings object. It then checks either the
 * fields or PackWords, the image a save would write. Loading brings out-of-range words back into
 * range and derives further fields, while packing maps flags to bits and keeps words and bits that
 * have no field. SaveSettings only writes over an existing file; when it fails, it reports this
 * and puts the stored values back.
 */
#include <initializer_list>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "platform/test-backend.h"
#include "settings-fixture.h"
#include "settings/globals.h"
#include "support/full-disk.h"
#include "ui/globals.h"
#include "ui/texts.h"

namespace {

using settings::settings;
using settings_test::DataFolder;
using settings_test::DefaultWords;
using settings_test::ReadFile;
using settings_test::WordBytes;
using settings_test::Words;

class SettingsFile : public DataFolder {
 protected:
  // Writes the default image with the given words changed, and loads it.
  void Load(std::initializer_list<std::pair<int, int>> changes) {
    // Starting from DefaultWords means only the listed words differ from what SetDefaults would
    // pack.
    Words words = DefaultWords();
    for (auto [k, v] : changes) words[k] = static_cast<int16_t>(v);
    WriteSettings(words);
    ASSERT_TRUE(settings::LoadSettings());
  }
};

struct LoadCase {
  const char* what;
  std::vector<std::pair<int, int>> words;  // changed before loading
  int word;                                // looked at after loading, as it would be saved
  int expected;
};

TEST_F(SettingsFile, ChecksAfterLoading) {
  // Some examples. With 8 track lanes, 9 lanes in use become 2, and so does 1. A non-zero word 90
  // replaces the lanes in use outright, so 3 becomes 6. A file of revision 7 gets both waits set
  // to 60 and is saved as revision 9, while revision 9 keeps its 20.
  const LoadCase cases[] = {
      {"lanes in use above the track's", {{40, 8}, {41, 9}}, 41, 2},
      {"lanes in use below 2", {{40, 8}, {41, 1}}, 41, 2},
      {"lanes in use within the track's", {{40, 8}, {41, 6}}, 41, 6},
      {"service lane count wins", {{40, 4}, {41, 3}, {90, 6}}, 41, 6},
      {"old revision: post-race wait", {{45, 7}, {59, 20}, {60, 30}}, 59, 60},
      {"old revision: heat result wait", {{45, 7}, {59, 20}, {60, 30}}, 60, 60},
      {"old revision saved as 9", {{45, 7}}, 45, 9},
      {"current revision keeps the waits", {{45, 9}, {59, 20}}, 59, 20},
      {"interface kind out of range", {{22, 5}}, 22, 0},
      {"run-out with standard interface", {{22, 0}, {27, 5}}, 27, 0},
      {"run-out with club interface", {{22, 2}, {27, 5}}, 27, 5},
      {"spare word 25 above 4", {{25, 5}}, 25, 0},
      {"spare word 25 within 0-4", {{25, 3}}, 25, 3},
      {"panel style 4", {{37, 4}}, 37, 1},
      {"series limit 0", {{39, 0}}, 39, 1},
      {"training pause 1000", {{44, 1000}}, 44, 60},
      {"training pause -1", {{44, -1}}, 44, 60},
      {"training pause 0 kept", {{44, 0}}, 44, 0},
      {"language 7", {{57, 7}}, 57, 1},
      {"language 5 kept", {{57, 5}}, 57, 5},
      {"qualifying lane above lanes in use", {{41, 4}, {63, 5}}, 63, 2},
      {"qualifying lane 0", {{63, 0}}, 63, 2},
      {"lap race end rule 4", {{64, 4}}, 64, 1},
      {"printer port 0", {{68, 0}}, 68, 1},
      {"auto print list 4", {{77, 4}}, 77, 1},
      {"print list kind 0", {{80, 0}}, 80, 1},
      {"auto save list 0", {{83, 0}}, 83, 1},
      {"auto save list 9", {{83, 9}}, 83, 3},
      {"start procedure 0", {{84, 0}}, 84, 5},
      {"start procedure 6", {{84, 6}}, 84, 5},
      {"start procedure 2 kept", {{84, 2}}, 84, 2},
      {"driver field mode 3", {{87, 3}}, 87, 0},
      {"random countdown bounds crossed", {{78, 5}, {79, 3}}, 78, 2},
      {"random countdown max 0", {{78, 4}, {79, 0}}, 78, 0},
      {"countdown 0", {{26, 0}}, 26, 1},
      {"lines per page 200", {{46, 200}}, 46, 99},
      {"signal tone -5", {{30, -5}}, 30, 0},
      {"lane driver 500", {{52, 500}}, 52, 99},
      {"track lane count 12", {{40, 12}, {41, 8}}, 40, 8},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    Words words = DefaultWords();
    for (auto [k, v] : c.words) words[k] = static_cast<int16_t>(v);
    WriteSettings(words);
    ASSERT_TRUE(settings::LoadSettings());
    // The result is read through PackWords, so each repair is checked as the word that would go
    // back to the file.
    EXPECT_EQ(settings::PackWords()[c.word], c.expected);
  }
}

TEST_F(SettingsFile, DerivedValues) {
  // Word 40 holds the track's lanes and word 41 those in use. With 7 in use, ResultTableByLanes is
  // cleared and the lane column is 8 wide, against 11 with the 6 lanes below.
  Load({{40, 8}, {41, 7}, {48, 1 << 1}, {22, 0}, {58, (1 << 11) | (1 << 6)}, {87, 2}, {80, 3}});
  EXPECT_FALSE(settings.ResultTableByLanes) << "cleared above six lanes";
  EXPECT_EQ(settings.LaneColumnWidth, 8);
  EXPECT_FALSE(settings.KeepLanesPowered) << "cleared with the standard interface";
  EXPECT_FALSE(settings.BestLapDate) << "only with driver field mode 1";
  EXPECT_TRUE(settings.DriverFieldMode2);
  EXPECT_FALSE(settings.DriverFieldMode1);
  EXPECT_TRUE(settings.PrintListBestLap);
  EXPECT_FALSE(settings.PrintListTotalTime);
  EXPECT_EQ(settings.LapTimeDecimals, 3);
  EXPECT_EQ(settings.InterfaceKind, 0);

  // Interface kind 2 keeps KeepLanesPowered. Bit 0 of word 48 (SharedDriverFile) makes the driver
  // file number 1 even though word 23 holds 3.
  Load({{40, 6},
        {41, 6},
        {48, (1 << 1) | 1},
        {22, 2},
        {58, (1 << 11) | (1 << 6)},
        {87, 1},
        {23, 3}});
  EXPECT_TRUE(settings.ResultTableByLanes);
  EXPECT_EQ(settings.LaneColumnWidth, 11);
  EXPECT_TRUE(settings.KeepLanesPowered);
  EXPECT_TRUE(settings.BestLapDate);
  EXPECT_EQ(settings.InterfaceKind, 2);
  EXPECT_EQ(settings.DriverFileNumber, 1) << "one driver file for all tracks";

  // Without bit 0 of word 48, the number is taken from word 23.
  Load({{48, 0}, {23, 3}});
  EXPECT_EQ(settings.DriverFileNumber, 3);
}

TEST_F(SettingsFile, MonochromeWithoutColourDisplay) {
  // With bit 3 of word 47 clear, the loaded colours are replaced by foreground 7 on background 0,
  // and lane colours by 15. The UI palette follows suit.
  Load({{47, 0}});
  EXPECT_EQ(settings.ColourA.bg, 0);
  EXPECT_EQ(settings.ColourA.fg, 7);
  EXPECT_EQ(settings.ColourB.bg, 0);
  EXPECT_EQ(settings.LaneColour[3], 15);
  EXPECT_EQ(settings.ColourL.fg, 7);
  EXPECT_EQ(settings.ColourL.bg, 0);
  EXPECT_EQ(settings.ColourM, 0);
  EXPECT_EQ(ui::palette.box.fg, 7);
  EXPECT_EQ(ui::palette.box.bg, 0);

  // With bit 3 set, the palette is built from the loaded colour settings instead.
  Load({{47, 1 << 3}});
  EXPECT_EQ(ui::palette.box.bg, 4) << "colour setting B";
  EXPECT_EQ(ui::palette.page.bg, 3) << "colour setting L";
  EXPECT_EQ(ui::palette.lanes_in_use, 4);
}

TEST_F(SettingsFile, CopiedOptionBits) {
  struct Case {
    int loaded;
    int saved;
  };
  // Bit 3 of word 47 is saved as bits 3 and 4, and bit 13 as bits 13 and 14. Bit 4 or bit 14
  // loaded alone is dropped on save.
  const Case cases[] = {
      {1 << 3, (1 << 3) | (1 << 4)},
      {1 << 4, 0},
      {1 << 13, (1 << 13) | (1 << 14)},
      {1 << 14, 0},
      {(1 << 3) | (1 << 13), (1 << 3) | (1 << 4) | (1 << 13) | (1 << 14)},
  };
  for (const Case& c : cases) {
    Load({{47, c.loaded}});
    EXPECT_EQ(settings::PackWords()[47], c.saved) << "loaded " << c.loaded;
  }
}

TEST_F(SettingsFile, UnlistedBitsAndSpareWordsKept) {
  // Bits with no flag of their own must come back unchanged. So must the plain words loaded below,
  // including the extremes -32768 and 32767.
  const int unlisted_a = (1 << 1) | (1 << 2) | (1 << 15);
  const int unlisted_b = (1 << 3) | (1 << 5) | (1 << 9) | (1 << 11) | (1 << 12) | (1 << 15);
  const int unlisted_c = (1 << 12) | (1 << 15);
  const int unlisted_d = (1 << 2) | (1 << 8) | (1 << 15);
  Load({{47, unlisted_a | (1 << 3)},
        {48, unlisted_b},
        {58, unlisted_c},
        {81, unlisted_d},
        {31, 1234},
        {36, -7},
        {85, 77},
        {86, -32768},
        {91, 5},
        {124, 32767}});
  Words w = settings::PackWords();
  // Word 47 is compared through the mask only, because its bit 4 is rewritten from bit 3 on save.
  EXPECT_EQ(w[47] & unlisted_a, unlisted_a);
  // Bit 15 makes the 16-bit word negative. Masking with 0xFFFF turns it into the positive value
  // the constants hold; a word with only bit 15 set reads -32768 and masks to 32768.
  EXPECT_EQ(w[48] & 0xFFFF, unlisted_b);
  EXPECT_EQ(w[58] & 0xFFFF, unlisted_c);
  EXPECT_EQ(w[81] & 0xFFFF, unlisted_d);
  EXPECT_EQ(w[31], 1234);
  EXPECT_EQ(w[36], -7);
  EXPECT_EQ(w[85], 77);
  EXPECT_EQ(w[86], -32768);
  EXPECT_EQ(w[91], 5);
  EXPECT_EQ(w[124], 32767);
}

TEST_F(SettingsFile, ReservedWordsWrittenAsZero) {
  // Word 70 is checked too although it is not set here: reserved words come out 0 whatever was
  // loaded.
  Load({{38, 5}, {43, -1}, {62, 9}, {69, 1}, {76, 2}});
  Words w = settings::PackWords();
  for (int k : {38, 43, 62, 69, 70, 76}) EXPECT_EQ(w[k], 0) << "word " << k;
}

// Every flag sits on its own bit: switching one changes exactly that bit.
TEST_F(SettingsFile, EachFlagOnItsBit) {
  // A pointer to member lets one loop switch any flag of the settings object.
  struct Case {
    bool settings::Settings::*flag;
    int word;
    int bit;
  };
  using S = settings::Settings;
  const Case cases[] = {
      {&S::TrainingTimed, 47, 0},
      {&S::PartLapDetail, 47, 5},
      {&S::CountdownPower, 47, 6},
      {&S::PreparationTimerOption, 47, 7},
      {&S::PracticeOption, 47, 8},
      {&S::PointsRanking, 47, 9},
      {&S::TrackCallKey, 47, 10},
      {&S::ProgrammePageFlag, 47, 11},
      {&S::AlternateGroups, 47, 12},
      {&S::SharedDriverFile, 48, 0},
      {&S::ResultTableByLanes, 48, 1},
      {&S::FinishLapOption, 48, 2},
      {&S::QualifyByDistance, 48, 4},
      {&S::LeaderHighlight, 48, 6},
      {&S::ZigzagRotation, 48, 7},
      {&S::ClubPreset, 48, 8},
      {&S::InterfaceClub, 48, 10},
      {&S::HighlightInverted, 48, 13},
      {&S::AutoPrintResults, 48, 14},
      {&S::PrintOption1, 58, 0},
      {&S::PrintOption4, 58, 3},
      {&S::PrintOption5, 58, 4},
      {&S::FalseStartAborts, 58, 5},
      {&S::BestLapDate, 58, 6},
      {&S::ChooseNextGroup, 58, 7},
      {&S::ResumeEventOption, 58, 8},
      {&S::CarriedLapsInPositions, 58, 9},
      {&S::RandomCountdown, 58, 10},
      {&S::KeepLanesPowered, 58, 11},
      {&S::LaneOrderReversed, 58, 13},
      {&S::PanelLayoutFlipped, 58, 14},
      {&S::AutoSaveResults, 81, 0},
      {&S::StartUpFlag, 81, 1},
      {&S::StartPassAtStart, 81, 3},
      {&S::StandingsBeforeHeat, 81, 4},
      {&S::TimeUnitSeconds, 81, 5},
      {&S::BestSoFarList, 81, 6},
      {&S::InterfaceExtended, 81, 7},
  };
  for (const Case& c : cases) {
    // SetDefaults runs for each case, so every flag starts from the same image whatever the cases
    // before did.
    settings::SetDefaults();
    settings.*c.flag = false;
    Words off = settings::PackWords();
    settings.*c.flag = true;
    Words on = settings::PackWords();
    // Setting that one bit in the "off" image must give exactly the "on" image, so no other word
    // or bit follows the flag.
    off[c.word] = static_cast<int16_t>(off[c.word] | (1 << c.bit));
    EXPECT_EQ(on, off) << "word " << c.word << " bit " << c.bit;
    // Unpacking the "on" image must switch the flag back on, so the bit is read from the same
    // place it is written.
    settings::UnpackWords(on);
    EXPECT_TRUE(settings.*c.flag) << "word " << c.word << " bit " << c.bit;
  }
}

TEST_F(SettingsFile, RoundTripByteForByte) {
  Words words = DefaultWords();
  // Values in range everywhere, spare words and unlisted bits with content of their own.
  const std::pair<int, int> values[] = {
      {0, 2},       {1, 14},      {2, 5},   {3, 1},     {4, 9},    {11, 3},      {12, 12},
      {13, 1},      {14, 6},      {15, 12}, {16, 50},   {17, 8},   {18, 4},      {19, 3},
      {20, 6},      {21, 7},      {22, 2},  {23, 2},    {24, 500}, {25, 4},      {26, 7},
      {27, 4},      {28, 120},    {29, 90}, {30, 800},  {31, 11},  {35, -3},     {37, 3},
      {39, 4},      {40, 8},      {41, 6},  {42, 2},    {44, 45},  {46, 66},     {49, 7},
      {56, 12},     {57, 3},      {59, 15}, {60, 25},   {61, 4},   {63, 5},      {64, 3},
      {65, 1},      {66, 6},      {67, 4},  {68, 2},    {77, 3},   {78, 3},      {79, 9},
      {80, 2},      {82, 4},      {83, 2},  {84, 3},    {85, 99},  {86, -1},     {87, 1},
      {88, 2},      {89, 45},     {90, 6},  {100, 321}, {124, -2}, {47, 0x7FFF}, {48, 0x7FFF},
      {58, 0x7FFF}, {81, 0x00FF},
  };
  for (auto [k, v] : values) words[k] = static_cast<int16_t>(v);
  WriteSettings(words);
  // Every value is already inside its range, so loading and then saving must give back the very
  // same bytes; any repair or dropped bit would show as a difference.
  const std::string before = ReadFile(Path("ZOK.INI"));
  ASSERT_TRUE(settings::LoadSettings());
  ASSERT_TRUE(settings::SaveSettings());
  EXPECT_EQ(ReadFile(Path("ZOK.INI")), before);
}

TEST_F(SettingsFile, SaveNeverCreatesTheFile) {
  // SetDefaults gives something to save, but with no ZOK.INI in the folder the save fails and
  // creates none.
  settings::SetDefaults();
  EXPECT_FALSE(settings::SaveSettings());
  EXPECT_FALSE(Exists("ZOK.INI"));
}

// A save that does not reach the disk is reported under the file's name, the file keeps the
// old settings and so does the program: a page repainted after it shows what is stored.
TEST_F(SettingsFile, AFailedSaveIsReportedAndTheStoredValueStays) {
  struct Case {
    const char* what;
    void (*block)(const std::string& dir);
  };
  // The save is made to fail in two ways: a disk that fills up, or a folder named ZOK.INI.NEU in
  // the way.
  const Case kCases[] = {
      {"the disk full", nullptr},
      {"a folder in the way of the new file",
       [](const std::string& dir) { std::filesystem::create_directory(dir + "/ZOK.INI.NEU"); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Clears any folder left in the way, so each case fails only for its own reason.
    std::filesystem::remove_all(Path("ZOK.INI.NEU"));
    WriteSettings(DefaultWords());
    const std::string before = ReadFile(Path("ZOK.INI"));
    ASSERT_TRUE(settings::LoadSettings());
    const int stored = settings.LapRaceLaps;
    // This change is what the failed save must undo.
    settings.LapRaceLaps = stored + 7;
    // Reset empties the key queue. The report's wait for a key therefore throws KeysExhausted,
    // which shows that the report was put up.
    platform::test::Reset();
    if (c.block != nullptr) c.block(dir_);
    bool saved = true;
    {
      // The FullDisk object lives only inside this block, so the disk is full just for the save.
      std::unique_ptr<testsupport::FullDisk> full;
      if (c.block == nullptr) full = std::make_unique<testsupport::FullDisk>(100);
      EXPECT_THROW(settings::SaveSettings(), platform::test::KeysExhausted) << "no report";
    }
    EXPECT_NE(platform::test::ScreenText().find("ZOK.INI"), std::string::npos)
        << platform::test::ScreenText();
    platform::test::Reset();
    // This time Enter answers the report, so SaveSettings can return its result.
    platform::test::PushKey(platform::test::kEnter);
    {
      std::unique_ptr<testsupport::FullDisk> full;
      if (c.block == nullptr) full = std::make_unique<testsupport::FullDisk>(100);
      saved = settings::SaveSettings();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(platform::test::KeysPending(), 0u) << "the report waited for its key";
    EXPECT_EQ(settings.LapRaceLaps, stored);
    EXPECT_EQ(ReadFile(Path("ZOK.INI")), before);
  }
}

TEST_F(SettingsFile, AFolderInPlaceOfTheFileIsNoSettingsFile) {
  // A folder named ZOK.INI is there but cannot be read as a file. Loading returns false with
  // defaults, and saving fails once Enter has answered the report, without LapRaceLaps keeping the
  // 33.
  std::filesystem::create_directory(Path("ZOK.INI"));
  EXPECT_FALSE(settings::LoadSettings()) << "the defaults, and the caller reports it";
  settings.LapRaceLaps = 33;
  platform::test::Reset();
  platform::test::PushKey(platform::test::kEnter);
  EXPECT_FALSE(settings::SaveSettings());
  EXPECT_EQ(platform::test::KeysPending(), 0u) << "the report waited for its key";
  EXPECT_NE(settings.LapRaceLaps, 33);
}

TEST_F(SettingsFile, SaveWritesOverTheStartOnly) {
  // The save writes over the first 250 bytes only, so a longer file keeps its tail. LapRaceLaps
  // sits in word 16, so 77 appears at byte 2 × 16 = 32.
  std::string longer = WordBytes(DefaultWords()) + "tail";
  settings_test::WriteFile(Path("ZOK.INI"), longer);
  ASSERT_TRUE(settings::LoadSettings());
  settings.LapRaceLaps = 77;
  ASSERT_TRUE(settings::SaveSettings());
  std::string after = ReadFile(Path("ZOK.INI"));
  ASSERT_EQ(after.size(), longer.size());
  EXPECT_EQ(after.substr(250), "tail");
  EXPECT_EQ(static_cast<uint8_t>(after[32]), 77);
}

TEST_F(SettingsFile, ShortFileReadAsFarAsItGoes) {
  Words words = DefaultWords();
  words[0] = 3;
  words[1] = 9;
  words[2] = 6;
  // Five bytes hold words 0 and 1 whole and one byte of word 2. The half word is ignored, so
  // ColourB.bg keeps its default 4 instead of 6.
  std::string bytes = WordBytes(words).substr(0, 5);  // two words and half a third
  settings_test::WriteFile(Path("ZOK.INI"), bytes);
  ASSERT_TRUE(settings::LoadSettings());
  EXPECT_EQ(settings.ColourA.bg, 3);
  EXPECT_EQ(settings.ColourA.fg, 9);
  EXPECT_EQ(settings.ColourB.bg, 4) << "the half word is not taken";
  EXPECT_EQ(settings.LaneCount, 4) << "words not in the file keep their defaults";
  EXPECT_EQ(settings.StartProcedure, 5);
}

TEST_F(SettingsFile, MissingFileGivesDefaults) {
  EXPECT_FALSE(settings::LoadSettings());
  EXPECT_EQ(settings::PackWords(), DefaultWords());
}

// Whatever a damaged file holds, the program gets values inside their ranges.
TEST_F(SettingsFile, DamagedFileRepaired) {
  // A fixed seed makes the 20 random images the same on every run.
  std::mt19937 random(20261213);
  // The fixed images are all 0xFF bytes, all 0x80, all zero, and a file of only 3 bytes.
  std::vector<std::string> images = {std::string(250, '\xFF'), std::string(250, '\x80'),
                                     std::string(250, '\0'), std::string(3, '\x7F')};
  for (int n = 0; n < 20; ++n) {
    std::string bytes(250, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    images.push_back(bytes);
  }
  for (const std::string& image : images) {
    settings_test::WriteFile(Path("ZOK.INI"), image);
    // Any existing file loads with true, however damaged. The checks below give the ranges the
    // repair must reach, such as a qualifying lane between 1 and the lanes in use.
    ASSERT_TRUE(settings::LoadSettings());
    const settings::Settings& s = settings;
    EXPECT_GE(s.TrackLaneCount, 2);
    EXPECT_LE(s.TrackLaneCount, 8);
    EXPECT_GE(s.LaneCount, 2);
    EXPECT_LE(s.LaneCount, 8);
    EXPECT_GE(s.QualifyingLane, 1);
    EXPECT_LE(s.QualifyingLane, s.LaneCount);
    EXPECT_GE(s.Language, 1);
    EXPECT_LE(s.Language, 6);
    EXPECT_GE(s.CurrentTrack, 1);
    EXPECT_LE(s.CurrentTrack, 18);
    EXPECT_GE(s.CountdownSeconds, 1);
    EXPECT_LE(s.CountdownSeconds, 10);
    // The random countdown bounds must either be in order or switched off with a maximum of 0.
    EXPECT_TRUE(s.RandomCountdownMin < s.RandomCountdownMax || s.RandomCountdownMax == 0);
    EXPECT_GE(s.LinesPerPage, 10);
    EXPECT_GE(s.ColourB.bg, 0);
    EXPECT_LE(s.ColourB.bg, 7);
    EXPECT_GE(s.LaneColour[8], 0);
    EXPECT_LE(s.LaneColour[8], 15);
    for (int lane = 1; lane <= 8; ++lane) {
      EXPECT_GE(s.LaneDriver[lane], 0);
      EXPECT_LE(s.LaneDriver[lane], 99);
    }
    // Every image comes out as revision 9, whatever revision the file held.
    EXPECT_EQ(s.SettingsRevision, 9);
    // Repaired values stay repaired: loading what would be saved changes nothing.
    Words repaired = settings::PackWords();
    WriteSettings(repaired);
    ASSERT_TRUE(settings::LoadSettings());
    EXPECT_EQ(settings::PackWords(), repaired);
  }
}

}  // namespace
