// Whole screens saved to files and read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data-dir-fixture.h"
#include "ui/screenfile.h"

namespace {

using namespace toolkit_test;

// Tests saving the whole screen image to a file in the data folder and loading it back. The file
// name is the given name with SCR appended, so H_MENU gives H_MENUSCR, and the file holds exactly
// the platform's 4000-byte image of characters and attributes. Loading with delete true removes
// the file even when its contents are refused, and saving with overwrite false leaves an existing
// file alone and returns false. WithDataDir supplies dir_, PathOf, Contents, Write and Exists for
// the folder.
class ScreenFiles : public WithDataDir {};

TEST_F(ScreenFiles, RoundTripOfEveryCharacterAndColour) {
  FillPattern();
  const std::string image = Image();
  EXPECT_EQ(ui::ScreenFileName("H_MENU"), PathOf("H_MENUSCR"));
  ASSERT_TRUE(ui::SaveScreenFile("H_MENU", true));
  EXPECT_EQ(Contents("H_MENUSCR"), image) << "exactly the 4000-byte image";
  platform::ClearWindow();
  ASSERT_TRUE(ui::LoadScreenFile("H_MENU", true));
  EXPECT_EQ(Image(), image);
  EXPECT_FALSE(Exists("H_MENUSCR")) << "deleted on request";
}

TEST_F(ScreenFiles, RestoreWithoutDeleteKeepsTheFile) {
  ASSERT_TRUE(ui::SaveScreenFile("DATEI.TMP", true));
  EXPECT_TRUE(ui::LoadScreenFile("DATEI.TMP", false));
  EXPECT_TRUE(Exists("DATEI.TMPSCR"));
}

TEST_F(ScreenFiles, OverwriteFalseLeavesAnExistingFileAlone) {
  ui::WriteAt(1, 1, "first");
  ASSERT_TRUE(ui::SaveScreenFile("MODUS", false));
  const std::string first = Contents("MODUSSCR");
  ui::WriteAt(1, 1, "second");
  EXPECT_FALSE(ui::SaveScreenFile("MODUS", false));
  EXPECT_EQ(Contents("MODUSSCR"), first);
  EXPECT_TRUE(ui::SaveScreenFile("MODUS", true));
  EXPECT_NE(Contents("MODUSSCR"), first);
}

TEST_F(ScreenFiles, RestoringANameNeverSavedChangesNothing) {
  FillPattern();
  const std::string image = Image();
  EXPECT_FALSE(ui::LoadScreenFile("Bchaos", true));
  EXPECT_EQ(Image(), image);
}

// A short, long or unreadable file is not a screen: nothing of it reaches the screen.
TEST_F(ScreenFiles, DamagedFilesShowNothing) {
  FillPattern();
  const std::string image = Image();
  // 3999 bytes, 4001 bytes and an empty file are all refused: only an exact image is loaded.
  const std::string cases[] = {std::string(3999, 'x'), std::string(4001, 'x'), ""};
  for (const std::string& bytes : cases) {
    Write("FEHLERSCR", bytes);
    EXPECT_FALSE(ui::LoadScreenFile("FEHLER", false)) << bytes.size();
    EXPECT_EQ(Image(), image) << bytes.size();
  }
  EXPECT_FALSE(ui::LoadScreenFile("FEHLER", true));
  EXPECT_FALSE(Exists("FEHLERSCR")) << "a damaged file is still deleted on request";

  std::filesystem::create_directory(PathOf("H_MENU1SCR"));
  EXPECT_FALSE(ui::LoadScreenFile("H_MENU1", true)) << "a folder is no screen file";
  EXPECT_FALSE(ui::SaveScreenFile("H_MENU1", true));
  EXPECT_EQ(Image(), image);
}

// A name leading above the data folder is refused for both directions, and no file appears beside
// it.
TEST_F(ScreenFiles, NamesOutsideTheDataFolderAreRefused) {
  EXPECT_FALSE(ui::SaveScreenFile("../X", true));
  EXPECT_FALSE(ui::LoadScreenFile("../X", true));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/../XSCR"));
}

TEST_F(ScreenFiles, NothingIsSavedWhereNoFileCanBeCreated) {
  // The data folder does not exist, so no file can be created and save fails.
  platform::SetDataDir(dir_ + "/missing");
  EXPECT_FALSE(ui::SaveScreenFile("FEHLER", true));
  EXPECT_FALSE(ui::LoadScreenFile("FEHLER", true));
}

}  // namespace
