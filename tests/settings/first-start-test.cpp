/*
 * Checks what preparing a fresh data folder does. In an empty folder it writes ZOK.INI, BAHN.DAT
 * and SERVICE.INI, and their contents load back as the defaults. It copies the installed language
 * file when one exists, and it leaves files already there untouched. LoadSettings must follow
 * PrepareDataFolder before the settings are read.
 */
#include <string>

#include "platform/real48.h"
#include "settings-fixture.h"
#include "settings/globals.h"

namespace {

using settings::settings;
using settings_test::DataFolder;
using settings_test::ReadFile;
using settings_test::WriteFile;

TEST_F(DataFolder, FirstStartInAnEmptyFolder) {
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
  settings::PrepareDataFolder();

  ASSERT_TRUE(Exists("ZOK.INI"));
  // 250 bytes are 125 two-byte words.
  EXPECT_EQ(ReadFile(Path("ZOK.INI")).size(), 250u);
  ASSERT_TRUE(settings::LoadSettings());
  const settings::Settings& s = settings;
  EXPECT_EQ(s.TrackLaneCount, 4);
  EXPECT_EQ(s.LaneCount, 4);
  EXPECT_EQ(s.Language, 1);
  EXPECT_EQ(s.StartProcedure, 5);
  EXPECT_EQ(s.CurrentTrack, 1);
  EXPECT_TRUE(s.ColourDisplay);
  EXPECT_EQ(s.ColourA.bg, 1);
  EXPECT_EQ(s.ColourA.fg, 7);
  EXPECT_EQ(s.ColourB.bg, 4);
  EXPECT_EQ(s.LaneColour[1], 4);
  EXPECT_EQ(s.LaneColour[8], 11);
  EXPECT_EQ(s.ColourL.bg, 3);
  EXPECT_EQ(s.ColourL.fg, 0);
  EXPECT_EQ(s.ColourO, 5);
  // Every default is inside its range: the checks change nothing.
  EXPECT_EQ(settings_test::WordBytes(settings::PackWords()), ReadFile(Path("ZOK.INI")));

  ASSERT_TRUE(Exists("BAHN.DAT"));
  std::string track = ReadFile(Path("BAHN.DAT"));
  // The track file is a fixed-length record: a length-prefixed name from offset 1, Real48 values
  // at offsets 60 and 98, and CR LF at 105.
  ASSERT_EQ(track.size(), 107u);
  EXPECT_EQ(track[0], 1);
  // The leading byte 6 is the length of "Bahn 1".
  EXPECT_EQ(track.substr(1, 7), std::string("\x06") + "Bahn 1");
  EXPECT_EQ(platform::GetReal48(reinterpret_cast<const uint8_t*>(&track[60])), 99.0);
  EXPECT_EQ(platform::GetReal48(reinterpret_cast<const uint8_t*>(&track[98])), 2.0);
  EXPECT_EQ(track.substr(105), "\r\n");

  EXPECT_EQ(ReadFile(Path("SERVICE.INI")), "917254\r\n");
  EXPECT_FALSE(Exists("PFAD.INI"));
}

TEST_F(DataFolder, FirstStartCopiesTheInstalledLanguageFile) {
  std::string installed = platform::InstalledDataPath("SPRACHEN.TXT");
  // Skipped rather than failed, since without an installed file there is nothing to copy.
  if (!std::filesystem::exists(installed)) GTEST_SKIP() << "no installed language file";
  EXPECT_TRUE(settings::PrepareDataFolder());
  EXPECT_EQ(ReadFile(Path("SPRACHEN.TXT")), ReadFile(installed));
  ASSERT_TRUE(settings::LoadSettings());
  EXPECT_TRUE(settings::LoadLanguage());
}

TEST_F(DataFolder, FirstStartLeavesExistingFilesAlone) {
  const char* names[] = {"ZOK.INI", "SPRACHEN.TXT", "BAHN.DAT", "SERVICE.INI"};
  // Contents that no default could produce show that each file was not rewritten.
  for (const char* name : names) WriteFile(Path(name), std::string("kept ") + name);
  EXPECT_TRUE(settings::PrepareDataFolder());
  for (const char* name : names) EXPECT_EQ(ReadFile(Path(name)), std::string("kept ") + name);
}

}  // namespace
