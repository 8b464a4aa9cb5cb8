// The driver screen driven by keys: the list and its pages, adding, changing, deleting,
// titles, sorting, lanes and entries, and the printed list.
#include <vector>

#include "drivers-fixture.h"
#include "drivers/driver-list.h"
#include "drivers/driver-screen.h"
#include "drivers/globals.h"
#include "platform/printer.h"
#include "settings/globals.h"

namespace drivers_test {
namespace {

using drivers::DriverCount;
using drivers::DriverTable;
using platform::test::PushKey;
using platform::test::PushText;
using settings::settings;
namespace keys = platform::test;

class DriverScreen : public DriversTest {
 protected:
  void SetUp() override {
    DriversTest::SetUp();
    WriteTracks(2);
    settings.CurrentTrack = 1;
    settings.LaneCount = 4;
    settings.LaneDriver = {0, 1, 2, 3, 4, 0, 0, 0, 0};
  }
  // A driver file of the given names, numbered from 1 in this order.
  void WriteDrivers(int n, const std::vector<std::string>& names) {
    std::string bytes = Bytes(drivers::DriverRecord{});
    for (size_t k = 0; k < names.size(); ++k) bytes += Bytes(Driver(k + 1, names[k]));
    Write(drivers::DriverFileName(n), bytes);
  }
  std::vector<std::string> FileNames(int n) {
    drivers::LoadDrivers(n);
    std::vector<std::string> out;
    for (int k = 1; k <= DriverCount; ++k) out.push_back(DriverTable[k].Name);
    return out;
  }
  std::vector<int> FileNumbers(int n) {
    drivers::LoadDrivers(n);
    std::vector<int> out;
    for (int k = 1; k <= DriverCount; ++k) out.push_back(DriverTable[k].Number);
    return out;
  }
};

TEST_F(DriverScreen, FirstOpeningGivesEveryTrackItsDefaultDrivers) {
  PushKey(keys::kEsc);
  drivers::DriverScreen(0);
  EXPECT_EQ(Contents("FAHRER1.DAT").size(), 702u);
  EXPECT_EQ(Contents("FAHRER2.DAT").size(), 702u);
  EXPECT_NE(Row(5).find(" T181 1"), std::string::npos);
  EXPECT_EQ(Cols(6, 2, 10), "  T196   ");
  EXPECT_EQ(Cols(8, 2, 12), "1 Fahrer1  ");
  EXPECT_TRUE(Inverse(2, 8));
  EXPECT_EQ(Cols(12, 2, 12), "- Fahrer5  ");
  EXPECT_EQ(Cols(23, 2, 10), "<F1> T182");
  EXPECT_EQ(Cols(24, 35, 35), " ");  // no F8 in field mode 0
  EXPECT_EQ(drivers::LaneShortNames[2], "Fahrer");
}

TEST_F(DriverScreen, PagesOfTwelveAndTheCursorWraps) {
  std::vector<std::string> names;
  for (int k = 1; k <= 30; ++k) names.push_back("N" + std::string(1, char('A' + k - 1)));
  WriteDrivers(1, names);
  PushKey(keys::kPgDn);  // 13: page 1 shows 13 to 25
  PushKey(keys::kPgDn);  // 25
  PushKey(keys::kDown);  // 26: page 2
  PushKey(keys::F(1));   // the form waits: look at the list
  EXPECT_THROW(drivers::DriverScreen(0), keys::KeysExhausted);
  EXPECT_EQ(drivers::CurrentDriver, 26);
  EXPECT_EQ(Cols(8, 2, 5), "- NY");  // 25 on the first row of page 2
  EXPECT_EQ(Cols(9, 2, 5), "- NZ");
  EXPECT_TRUE(Inverse(3, 9));
  EXPECT_EQ(Cols(13, 2, 5), "- N^");  // 30, the last
  EXPECT_EQ(Cols(14, 2, 5), "    ");

  platform::test::Reset();
  PushKey(keys::kUp);    // from 1 to the last
  PushKey(keys::kDown);  // past the last to 1
  PushKey(keys::kUp);
  PushKey(keys::kEsc);
  drivers::CurrentDriver = 1;
  drivers::DriverScreen(0);
  EXPECT_EQ(drivers::CurrentDriver, 30);
}

TEST_F(DriverScreen, AddTakesTheSmallestFreeNumberAndSortsIt) {
  std::string bytes = Bytes(drivers::DriverRecord{});
  for (int n : {1, 2, 4, 5, 6, 7, 8, 9}) bytes += Bytes(Driver(n, "D" + std::to_string(n)));
  Write("FAHRER1.DAT", bytes);
  PushKey(keys::F(4));
  PushText("A new");  // over "Name"
  PushKey(keys::kEnter);
  PushText("GER");
  PushKey(keys::kEsc);
  PushKey(keys::kEsc);
  drivers::DriverScreen(0);
  drivers::LoadDrivers(1);
  ASSERT_EQ(DriverCount, 9);
  EXPECT_EQ(DriverTable[1].Number, 3);
  EXPECT_EQ(DriverTable[1].Name, "A new");
  EXPECT_EQ(DriverTable[1].Field2, "GER");
  EXPECT_EQ(DriverTable[1].Field3, " ");
}

TEST_F(DriverScreen, AddBeyond99IsRefused) {
  std::vector<std::string> names(99, "X");
  WriteDrivers(1, names);
  PushKey(keys::F(4));
  PushKey(keys::kEnter);  // message 10
  PushKey(keys::kEsc);
  drivers::DriverScreen(0);
  EXPECT_EQ(Contents("FAHRER1.DAT").size(), 100u * 78);
}

TEST_F(DriverScreen, ChangeWalksTheFieldsBothWaysAndSorts) {
  WriteDrivers(1, {"Anna", "Bert", "Cleo", "Dora", "Emil", "Fritz", "Gert", "Hans"});
  PushKey(keys::F(1));  // Anna
  PushKey(keys::kUp);   // name -> free field 3
  PushText("12.5");
  PushKey(keys::kDown);  // -> name
  PushText("Zora");
  PushKey(keys::kEsc);
  PushKey(keys::kEsc);
  drivers::DriverScreen(0);
  EXPECT_EQ(FileNames(1).back(), "Zora");
  EXPECT_EQ(DriverTable[8].Free[3], "12.5");
  EXPECT_EQ(DriverTable[8].Number, 1);
}

struct DeleteCase {
  int drivers;
  std::vector<uint16_t> keys_after_f2;
  int left;
};

TEST_F(DriverScreen, DeleteNeedsMoreThanEightDriversAndAConfirmation) {
  const DeleteCase cases[] = {
      {8, {keys::kEnter}, 8},             // message 12
      {9, {keys::kEnter}, 9},             // no: the cursor starts on it
      {9, {keys::kUp, keys::kEnter}, 8},  // yes
  };
  for (const DeleteCase& c : cases) {
    std::vector<std::string> names;
    for (int k = 1; k <= c.drivers; ++k) names.push_back("N" + std::to_string(k));
    WriteDrivers(1, names);
    // A short tail that only a save removes.
    Write("FAHRER1.DAT", Contents("FAHRER1.DAT") + "tail");
    PushKey(keys::F(2));
    for (uint16_t key : c.keys_after_f2) PushKey(key);
    PushKey(keys::kEsc);
    drivers::CurrentDriver = 1;
    drivers::DriverScreen(0);
    EXPECT_EQ(Contents("FAHRER1.DAT").size(), (c.left + 1) * 78u) << c.drivers;
  }
  EXPECT_EQ(FileNames(1).front(), "N2");
}

// The next new driver takes the deleted one's number; he must not inherit the lane or the
// place in the entry list.
TEST_F(DriverScreen, DeletedDriverLeavesTheLanesAndTheEntryList) {
  std::vector<std::string> names;
  for (int k = 1; k <= 9; ++k) names.push_back("N" + std::to_string(k));
  WriteDrivers(1, names);
  settings.LaneDriver = {0, 1, 9, 3, 4, 0, 0, 0, 0};
  drivers::EventOrder = {};
  for (int i : {2, 9, 4}) drivers::EventOrder[drivers::CountEntries() + 1] = i;
  drivers::EntryCursor = 3;
  PushKey(keys::kUp);  // from N1 to the last, N9
  PushKey(keys::F(2));
  PushKey(keys::kUp);
  PushKey(keys::kEnter);  // yes
  PushKey(keys::F(4));
  PushKey(keys::kEsc);  // the new driver keeps "Name"
  PushKey(keys::kEsc);
  drivers::CurrentDriver = 1;
  drivers::DriverScreen(0);
  EXPECT_EQ(FileNumbers(1), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(FileNames(1).back(), "Name");  // the new driver has number 9 again
  EXPECT_EQ(settings.LaneDriver, (std::array<int, 9>{0, 1, 0, 3, 4, 0, 0, 0, 0}));
  EXPECT_EQ(drivers::LaneDriverRecords[2].Number, 0);
  EXPECT_EQ(drivers::CountEntries(), 2);
  EXPECT_EQ(drivers::EventOrder[1], 2);
  EXPECT_EQ(drivers::EventOrder[2], 4);
  EXPECT_EQ(drivers::EntryCursor, 2);
  settings.LaneDriver[2] = 7;
  ASSERT_TRUE(settings::LoadSettings());
  EXPECT_EQ(settings.LaneDriver[2], 0);  // stored too
}

TEST_F(DriverScreen, DeleteQuestionNamesTheDriverAndStartsOnCancel) {
  std::vector<std::string> names;
  for (int k = 1; k <= 9; ++k) names.push_back("N" + std::to_string(k));
  WriteDrivers(1, names);
  PushKey(keys::kDown);
  PushKey(keys::F(2));
  AnswerLater(keys::kEnter);
  PushKey(keys::kEsc);
  drivers::CurrentDriver = 1;
  drivers::DriverScreen(0);
  EXPECT_NE(seen_question.first.find(" T183: N2 "), std::string::npos) << seen_question.first;
  EXPECT_NE(seen_question.second.find(" T265 "), std::string::npos);
  EXPECT_FALSE(seen_question.first_chosen);
  EXPECT_TRUE(seen_question.second_chosen);
  EXPECT_EQ(FileNames(1).size(), 9u);  // Enter alone deleted nobody
}

// The form shows all seven values at once, and typing replaces a field's text.
TEST_F(DriverScreen, FormShowsEveryFieldAndTypingReplacesTheText) {
  drivers::CreateDriverFile(1);
  drivers::LoadDrivers(1);
  DriverTable[2].Field2 = "GER";
  DriverTable[2].Free[3] = "12.5";
  drivers::SaveDrivers(1);
  PushKey(keys::kDown);
  PushKey(keys::F(1));
  EXPECT_THROW(drivers::DriverScreen(0), keys::KeysExhausted);  // the form waits on the name
  EXPECT_EQ(Cols(9, 31, 37), "Fahrer2");
  EXPECT_EQ(Cols(10, 31, 33), "GER");
  EXPECT_EQ(Cols(15, 31, 34), "12.5");

  platform::test::Reset();
  PushKey(keys::kDown);
  PushKey(keys::F(1));
  PushText("Meier");
  PushKey(keys::kEsc);
  PushKey(keys::kEsc);
  drivers::CurrentDriver = 1;
  drivers::DriverScreen(0);
  EXPECT_EQ(FileNames(1).back(), "Meier");
}

TEST_F(DriverScreen, TitlesOfTheFreeFields) {
  struct {
    int mode;
    std::vector<std::string> titles;
  } cases[] = {{0, {"Club", "Auto", "Zeit"}}, {1, {"Club", "Auto", "T246"}}};
  for (auto& c : cases) {
    drivers::CreateDriverFile(1);
    settings.DriverFieldMode = c.mode;
    PushKey(keys::F(6));
    const int fields = c.mode == 1 ? 2 : 3;  // the third title is fixed in mode 1
    for (int f = 0; f < fields; ++f) {
      PushKey(20);  // Ctrl+T: the old title goes
      PushText(c.titles[f]);
      PushKey(keys::kEnter);
    }
    PushKey(keys::kEsc);
    PushKey(keys::kEsc);
    drivers::DriverScreen(0);
    std::string title = Contents("FAHRER1.DAT").substr(52, 24);
    for (int f = 0; f < 3; ++f)
      EXPECT_EQ(title.substr(8 * f, 1 + c.titles[f].size()), char(c.titles[f].size()) + c.titles[f])
          << c.mode;
  }
}

TEST_F(DriverScreen, F3PutsTheDriverOnALaneAndMovesOn) {
  PushKey(keys::kDown);
  PushKey(keys::kDown);
  PushKey(keys::kDown);
  PushKey(keys::kDown);  // Fahrer5
  PushKey(keys::F(3));
  PushText("2");
  PushKey(keys::kEnter);
  PushKey(keys::kEsc);
  drivers::DriverScreen(0);
  EXPECT_EQ(settings.LaneDriver[2], 5);
  EXPECT_EQ(settings.LaneDriver[4], 4);
  EXPECT_EQ(drivers::CurrentDriver, 6);
  EXPECT_EQ(Cols(12, 2, 12), "2 Fahrer5  ");
  EXPECT_EQ(drivers::LaneShortNames[2], "Fahrer");
  EXPECT_EQ(drivers::LaneDriverRecords[2].Name, "Fahrer5");
}

TEST_F(DriverScreen, EntryModeMarksEntriesAndShowsTheList) {
  PushKey(keys::kEnter);  // Fahrer1 into the list
  PushKey(keys::kDown);
  PushKey(keys::F(3));  // Fahrer3
  PushKey(keys::kEsc);
  drivers::DriverScreen(1);
  EXPECT_EQ(drivers::EventOrder[1], 1);
  EXPECT_EQ(drivers::EventOrder[2], 3);
  EXPECT_EQ(Cols(8, 2, 12), "X Fahrer1  ");
  EXPECT_EQ(Cols(9, 2, 12), "- Fahrer2  ");
  EXPECT_EQ(Cols(2, 57, 68), "1   Fahrer1 ");
  EXPECT_EQ(Cols(3, 57, 68), "2   Fahrer3 ");
  EXPECT_EQ(Cols(23, 35, 43), "<F7> T202");
}

TEST_F(DriverScreen, F8SortsByFreeField3) {
  settings.DriverFieldMode = 1;
  std::string bytes = Bytes(drivers::DriverRecord{});
  const char* times[] = {"12.5", " ", "11.9", "13", "9.8", " ", "20", "10"};
  for (int k = 1; k <= 8; ++k) {
    drivers::DriverRecord d = Driver(k, "N" + std::to_string(k));
    d.Free[3] = times[k - 1];
    bytes += Bytes(d);
  }
  Write("FAHRER1.DAT", bytes);
  PushKey(keys::F(8));
  PushKey(keys::F(1));  // look while the form waits
  EXPECT_THROW(drivers::DriverScreen(0), keys::KeysExhausted);
  EXPECT_TRUE(drivers::SortByField3);
  std::vector<std::string> got;
  for (int k = 1; k <= 8; ++k) got.push_back(DriverTable[k].Free[3]);
  EXPECT_EQ(got, (std::vector<std::string>{"9.8", "10", "11.9", "12.5", "13", "20", " ", " "}));
  EXPECT_EQ(Cols(24, 35, 42), "<F8> T38");
}

TEST_F(DriverScreen, PrintWithoutAPrinterShowsMessage5) {
  platform::BindPrinter(1, "");
  PushKey(keys::F(9));
  PushKey(keys::kEnter);  // message 5
  PushKey(keys::kEsc);
  drivers::DriverScreen(0);
  EXPECT_EQ(platform::test::KeysPending(), 0u);
}

TEST_F(DriverScreen, PrintedListGoesToTheFileOfLpt1) {
  const std::string out = Path("lpt1.txt");
  platform::BindPrinter(1, out);
  settings.PrinterPort = 2;  // LPT1 all the same
  settings.LinesPerPage = 12;
  drivers::TrackData = Track(1, "Ring", 12.5);
  drivers::CreateDriverFile(1);
  drivers::LoadDrivers(1);
  DriverTable[1].Name = "J\x81rgen";  // ü in code page 437
  ASSERT_TRUE(drivers::PrintDriverList());
  platform::BindPrinter(1, "");
  std::string text = Contents("lpt1.txt");
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
    lines.push_back(text.substr(from, nl - from));
  // Page 1: an empty line, 8 header lines, drivers 1-3; page 2: the column heading, drivers
  // 4-8 and empty lines to the page length; each page ends with a rule and its number.
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], " " + std::string(75, '-'));
  EXPECT_EQ(lines[2], " -  TOLVA  ---------------------   KARVELON 4.2   ---------------------");
  EXPECT_EQ(lines[5].substr(0, 8), "NR  T166");
  EXPECT_EQ(lines[6].substr(0, 8), "1   Ring");
  EXPECT_EQ(lines[8].substr(0, 8), "    T196");
  EXPECT_EQ(lines[9].substr(0, 12), "  1 J\xc3\xbcrgen ");  // UTF-8 in the file
  EXPECT_EQ(lines[11].substr(0, 12), "  3 Fahrer3 ");
  const std::string rule = std::string(10, ' ') + std::string(64, '_');
  struct Footer {
    size_t rule_line;
    std::string number;
  };
  for (const Footer& f : {Footer{12, "SEITE 1"}, Footer{26, "SEITE 2"}}) {
    EXPECT_EQ(lines[f.rule_line], rule);
    EXPECT_EQ(lines[f.rule_line + 1], std::string(57, ' ') + f.number);
  }
  EXPECT_EQ(lines[14], "\f    T196" + lines[8].substr(8));  // page 2 opens with the heading
  EXPECT_EQ(lines[15].substr(0, 12), "  4 Fahrer4 ");
  EXPECT_EQ(lines[19].substr(0, 12), "  - Fahrer8 ");
  for (size_t n = 20; n < 26; ++n) EXPECT_EQ(lines[n], "") << n;  // filled to the length
  EXPECT_EQ(text.substr(text.size() - 2), "\n\f");                // the last page is closed
}

}  // namespace
}  // namespace drivers_test
