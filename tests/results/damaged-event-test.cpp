// A stored event whose files a crash, a full disk or a bad sector damaged: what cannot be
// read whole is reported by name and put aside with the rest of its event, never deleted, and
// the start-up cut takes off only what a killed write of the next heat left.
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "event-helpers.h"
#include "platform/real48.h"
#include "results/globals.h"

namespace resultstest {
namespace {

namespace fs = std::filesystem;

int menus_run = 0;

class DamagedEvent : public ResultsFilesTest {
 public:
  void SetUp() override {
    ResultsFilesTest::SetUp();
    menus_run = 0;
    EnterDrivers(kHeatDrivers);
    results::Event.HeatsPlanned = 12;
    for (int h = 1; h <= 2; ++h) ASSERT_TRUE(StoreHeat(h));
    results::WriteQualifying();
    for (const char* name : kEventFiles) stored_[name] = Contents(name);
  }

  // As the program starts: a fresh state on what the folder holds, keys for the reports.
  void Start(int keys) {
    ResetEvent();
    platform::SetDataDir(dir_);
    results::restoreHooks.ResultsMenu = [] { ++menus_run; };
    for (int k = 0; k < keys; ++k) platform::test::PushKey(platform::test::kEnter);
  }
  void Restore(int keys) {
    Start(keys);
    results::RestoreStoredEvent();
  }

  // The first report, left on the screen by the missing key.
  std::string FirstReport() {
    Start(0);
    EXPECT_THROW(results::RestoreStoredEvent(), platform::test::KeysExhausted);
    return platform::test::ScreenText();
  }

  // A value of SR_DATEN.001 (counted from 1) replaced.
  void SetSeriesValue(int value, double v) {
    std::string bytes = stored_["SR_DATEN.001"];
    platform::PutReal48(v, reinterpret_cast<uint8_t*>(bytes.data()) + 6 * (value - 1));
    Write("SR_DATEN.001", bytes);
  }

  static constexpr const char* kEventFiles[] = {"ZOKDATEN.001", "SR_DATEN.001", "QUALI.DAT"};
  std::map<std::string, std::string> stored_;
};

struct DamageCase {
  const char* what;
  const char* damaged;  // the file reported
  void (*damage)(DamagedEvent& test, const std::string& dir);
};

const DamageCase kDamages[] = {
    {"SR_DATEN empty", "SR_DATEN.001",
     [](DamagedEvent&, const std::string& dir) { std::ofstream(dir + "/SR_DATEN.001"); }},
    {"SR_DATEN left short by a full disk", "SR_DATEN.001",
     [](DamagedEvent&, const std::string& dir) {
       fs::resize_file(dir + "/SR_DATEN.001", results::kSeriesFileSize - 100);
     }},
    {"SR_DATEN a folder", "SR_DATEN.001",
     [](DamagedEvent&, const std::string& dir) {
       fs::remove(dir + "/SR_DATEN.001");
       fs::create_directory(dir + "/SR_DATEN.001");
     }},
    {"SR_DATEN a link leading nowhere", "SR_DATEN.001",
     [](DamagedEvent&, const std::string& dir) {
       fs::remove(dir + "/SR_DATEN.001");
       fs::create_symlink(dir + "/gone", dir + "/SR_DATEN.001");
     }},
    {"SR_DATEN all 0xFF", "SR_DATEN.001",
     [](DamagedEvent&, const std::string& dir) {
       std::ofstream(dir + "/SR_DATEN.001", std::ios::binary)
           << std::string(results::kSeriesFileSize, '\xFF');
     }},
    {"SR_DATEN with entry count 0", "SR_DATEN.001",
     [](DamagedEvent& t, const std::string&) { t.SetSeriesValue(414, 0); }},
    {"SR_DATEN with a distance of 1e38", "SR_DATEN.001",
     [](DamagedEvent& t, const std::string&) { t.SetSeriesValue(3, 1e38); }},
    {"SR_DATEN naming part 999", "SR_DATEN.001",
     [](DamagedEvent& t, const std::string&) { t.SetSeriesValue(415, 999); }},
    {"ZOKDATEN a folder", "ZOKDATEN.001",
     [](DamagedEvent&, const std::string& dir) {
       fs::remove(dir + "/ZOKDATEN.001");
       fs::create_directory(dir + "/ZOKDATEN.001");
     }},
    {"QUALI.DAT a folder", "QUALI.DAT",
     [](DamagedEvent&, const std::string& dir) {
       fs::remove(dir + "/QUALI.DAT");
       fs::create_directory(dir + "/QUALI.DAT");
     }},
};

TEST_F(DamagedEvent, AFileThatCannotBeReadIsReportedAndTheEventPutAside) {
  const std::string clean = dir_;
  for (const DamageCase& c : kDamages) {
    SCOPED_TRACE(c.what);
    for (const char* name : kEventFiles) Write(name, stored_[name]);
    c.damage(*this, dir_);
    EXPECT_NE(FirstReport().find(c.damaged), std::string::npos) << platform::test::ScreenText();
    Restore(3);
    EXPECT_EQ(menus_run, 0) << "offered";
    // Every file of the event aside under its name, none left to be deleted at exit.
    for (const char* name : kEventFiles) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(PathOf(name)))) << name;
      EXPECT_TRUE(fs::exists(fs::symlink_status(PathOf(std::string(name) + ".BAD")))) << name;
      if (name != std::string(c.damaged))
        EXPECT_EQ(Contents(std::string(name) + ".BAD"), stored_[name]) << name;
    }
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
    menus_run = 0;
  }
}

TEST_F(DamagedEvent, WhatIsPutAsideIsNeverOverwritten) {
  Write("SR_DATEN.001.BAD", "first");
  Write("SR_DATEN.001.BA1", "second");
  Write("SR_DATEN.001", "");
  Restore(3);
  EXPECT_EQ(Contents("SR_DATEN.001.BAD"), "first");
  EXPECT_EQ(Contents("SR_DATEN.001.BA1"), "second");
  EXPECT_TRUE(Exists("SR_DATEN.001.BA2"));
  EXPECT_EQ(Contents("ZOKDATEN.001.BAD"), stored_["ZOKDATEN.001"]);
  EXPECT_FALSE(Exists("SR_DATEN.001"));
}

TEST_F(DamagedEvent, ASoundEventIsOfferedAndKeptWhereItIs) {
  Restore(0);
  EXPECT_EQ(menus_run, 1);
  for (const char* name : kEventFiles) {
    EXPECT_EQ(Contents(name), stored_[name]) << name;
    EXPECT_FALSE(Exists(std::string(name) + ".BAD")) << name;
  }
}

// Where the lane groups of heat 1 begin: after the two headers and two totals per driver.
constexpr size_t kFirstGroup = (2 + 2 * kHeatDrivers) * 12;

TEST_F(DamagedEvent, ADamagedLaneGroupInsideIsReportedAndNothingStoredIsCut) {
  // One byte: the heat number of heat 1's first lane group above the stored heats. With
  // heat 3's groups half written behind the stored ones.
  const std::string stored = stored_["ZOKDATEN.001"];
  RunHeat(3);
  AccumulateHeat(3);
  ASSERT_TRUE(results::WriteEventData());
  std::string bytes = Contents("ZOKDATEN.001").substr(0, stored.size() + 5 * 12 + 7);
  const std::string head = bytes.substr(0, kFirstGroup);  // rewritten with heat 3's totals
  bytes[kFirstGroup + 11] = 0x41;
  Write("ZOKDATEN.001", bytes);

  EXPECT_NE(FirstReport().find("ZOKDATEN.001"), std::string::npos);
  Write("ZOKDATEN.001", bytes);
  Restore(3);
  EXPECT_EQ(menus_run, 1);
  EXPECT_EQ(Contents("ZOKDATEN.001.BAD"), bytes) << "copied aside before the cut";
  const std::string cut = Contents("ZOKDATEN.001");
  ASSERT_EQ(cut.size(), stored.size()) << "only heat 3's groups go";
  EXPECT_EQ(cut.substr(0, kFirstGroup), head);
  EXPECT_EQ(cut.substr(kFirstGroup + 12), stored.substr(kFirstGroup + 12));
}

TEST_F(DamagedEvent, TheCutTakesOnlyTheGroupsOfTheHeatAfterTheStoredOnes) {
  const std::string stored = stored_["ZOKDATEN.001"];
  struct Case {
    const char* what;
    int heat_byte;  // what the last lane group's records say
    bool cut;       // heat 3's groups go
    bool reported;
  };
  const Case kCases[] = {
      {"the next heat, half written", 3, true, false},
      {"a heat far beyond", 0x41, false, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Write("ZOKDATEN.001", stored);
    Write("SR_DATEN.001", stored_["SR_DATEN.001"]);
    RunHeat(3);
    AccumulateHeat(3);
    ASSERT_TRUE(results::WriteEventData());
    std::string bytes = Contents("ZOKDATEN.001").substr(0, stored.size() + 4 * 12);
    for (size_t r = stored.size(); r < bytes.size(); r += 12) bytes[r + 11] = char(c.heat_byte);
    Write("ZOKDATEN.001", bytes);
    if (c.reported) {
      EXPECT_NE(FirstReport().find("ZOKDATEN.001"), std::string::npos);
      Write("ZOKDATEN.001", bytes);
    }
    Restore(3);
    EXPECT_EQ(menus_run, 1);
    EXPECT_EQ(Contents("ZOKDATEN.001").size(), c.cut ? stored.size() : bytes.size());
    EXPECT_FALSE(Exists("ZOKDATEN.001.BAD")) << "nothing cut that was damaged";
    menus_run = 0;
  }
}

}  // namespace
}  // namespace resultstest
