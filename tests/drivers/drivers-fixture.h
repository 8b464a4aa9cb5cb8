// A fresh data folder, toolkit and settings per test, and helpers for the fixed-record files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/reset-state.h"
#include "drivers/driver-file.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "drivers/track-record.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/test-backend.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "support/screen-text.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace drivers_test {

using testsupport::Cols;
using testsupport::Row;

inline bool Inverse(int x, int y) {
  // The list colours are 15 on 1; inverse puts the background into the foreground.
  return (platform::GetCell(x, y).attr & 0x0F) == 1;
}

// A line of the choice box under its cursor: the box background (colour N) as the text.
inline bool ChosenLine(int x, int y) {
  const auto& s = settings::settings;
  return s.ColourN != s.ColourL.fg && (platform::GetCell(x, y).attr & 0x0F) == s.ColourN;
}

// The choice box (rows 12 and 13) as it stood while it waited for its answer.
struct SeenQuestion {
  std::string first, second;
  bool first_chosen = false, second_chosen = false;
};
inline SeenQuestion seen_question;

inline bool RowChosen(int y) {
  for (int x = 1; x <= 80; ++x)
    if (ChosenLine(x, y)) return true;
  return false;
}

inline int TakeQuestion() {
  if (seen_question.first.empty()) {
    seen_question = {Row(12), Row(13), RowChosen(12), RowChosen(13)};
  }
  return -1;
}

// Pushes the answer a second later, so the box waits and shows itself first.
inline void AnswerLater(uint16_t key) {
  seen_question = {};
  platform::AddWakeHook(TakeQuestion);
  platform::test::PushKeyAt(platform::test::ClockMs() + 1000, key);
}

inline drivers::TrackEntry Track(int number, const std::string& name, double lane1 = 0) {
  drivers::TrackEntry t = drivers::NewTrack(number);
  t.TrackName = name;
  t.LaneLength[1] = lane1;
  return t;
}

inline drivers::DriverRecord Driver(int number, const std::string& name) {
  drivers::DriverRecord d;
  d.Number = static_cast<uint8_t>(number);
  d.Name = name;
  return d;
}

class DriversTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::test::Reset();
    app::ResetState();
    ui::StartToolkit();
    std::string templ = (std::filesystem::temp_directory_path() / "karvelon-drivers-XXXXXX");
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    old_dir_ = platform::DataDir();
    platform::SetDataDir(dir_);
    settings::SetDefaults();
    settings::CreateSettingsFile();
    // Every text names itself, so a test sees which one stands where.
    for (int n = 0; n < ui::kTextCount; ++n) ui::SetText(n, "T" + std::to_string(n));
  }
  void TearDown() override {
    platform::RemoveWakeHook(TakeQuestion);
    platform::SetDataDir(old_dir_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    platform::test::Reset();
    ui::StartToolkit();
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  std::string Contents(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string Bytes(const drivers::TrackEntry& t) {
    auto b = drivers::EncodeTrackEntry(t);
    return std::string(b.begin(), b.end());
  }
  static std::string Bytes(const drivers::DriverRecord& d) {
    auto b = drivers::EncodeDriverRecord(d);
    return std::string(b.begin(), b.end());
  }
  // BAHN.DAT with tracks named A, B, C ... and each track's own driver file, its drivers
  // named after the track.
  void WriteTracks(int count) {
    std::string bytes;
    for (int k = 1; k <= count; ++k) bytes += Bytes(Track(k, std::string(1, char('A' + k - 1))));
    Write("BAHN.DAT", bytes);
  }
  void WriteDriverFile(int n, const std::string& tag) {
    std::string bytes = Bytes(drivers::DriverRecord{});
    for (int k = 1; k <= 9; ++k) bytes += Bytes(Driver(k, tag + std::to_string(k)));
    Write(drivers::DriverFileName(n), bytes);
  }

  std::string dir_, old_dir_;
};

}  // namespace drivers_test
