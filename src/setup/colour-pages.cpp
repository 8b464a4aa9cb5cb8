// The colour sub-page (colour or monochrome) and the colour key page that edits colour
// settings A to O one letter at a time.
#include <string>

#include "menus/page-kit.h"
#include "platform/console.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "setup/page-list.h"
#include "setup/settings-pages.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/menu-state.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace setup {

using ui::menu;

// ---- Colour sub-page ----

static std::string SubLabel(int item) {
  switch (item) {
    case 1:
      return menus::Item(ui::kTextColourDisplay);
    case 2:
      return menus::Item(ui::kTextMonochromeDisplay);
    default:
      return menus::Item(ui::kTextChooserNote);
  }
}

// The note line is never highlighted.
static bool SubReachable(int item) {
  return item != 3;
}

static void MonochromePreset() {
  settings::settings.ColourDisplay = false;
  settings::SetMonochromeColours(settings::settings);
  Changed();
}

static void SubAction(int item, int level) {
  if (item == 1) {
    ColourKeyPage(level + 1);
    return;
  }
  if (item == 2) {
    MonochromePreset();
    // The sub-page and the display page close, so the whole screen comes back in the new
    // colours.
    menus::CloseLevel(level - 1);
    RepaintWholeScreen();
    return;
  }
  menus::StepBack();
}

static const menus::ListPage kColourSubPage{38, 10, 61,       14,           ColourN,  -1,
                                            22, 3,  SubLabel, SubReachable, SubAction};

void ColourSubPage(int level) {
  RunPage(kColourSubPage, level);
  // The highlighted item is the display kind while the sub-page is the open level.
  if (ui::menu.MenuLevel != level) return;
  const bool colour = ui::menu.MenuChoice[level] == 1;
  if (ui::menu.MenuChoice[level] <= 2 && settings::settings.ColourDisplay != colour) {
    settings::settings.ColourDisplay = colour;
    ui::menu.SettingsDirty = true;
  }
}

// ---- Colour key page ----

namespace {

enum Part { kBackground, kForeground };

struct ColourEdit {
  int* value;
  Part part;
};

constexpr int kEditRow = 21;
constexpr int kEditColumn = 50;
constexpr int kFieldColumn = 75;

int name_text(int index) {  // A = 0 ... O = 14
  return index < 12 ? ui::kTextColourNameA + index : ui::kTextColourNameM + (index - 12);
}

}  // namespace

static const int kKeyPageMark = 0;

static std::string ColourValues(int index) {
  const settings::Settings& s = settings::settings;
  auto pair = [](const settings::ColourSetting& c) {
    return ui::IntToText(c.bg, 2) + "/" + ui::IntToText(c.fg, 2);
  };
  if (index == 0) return pair(s.ColourA);
  if (index == 1) return pair(s.ColourB);
  if (index < 10) return "   " + ui::IntToText(s.LaneColour[index - 1], 2);
  if (index == 10) return "   " + ui::IntToText(s.ColourK, 2);
  if (index == 11) return pair(s.ColourL);
  const int single[] = {s.ColourM, s.ColourN, s.ColourO};
  return "   " + ui::IntToText(single[index - 12], 2);
}

static void PaintKeyPage() {
  ClearSettingsArea();
  ui::SetColours(settings::settings.ColourL.fg, settings::settings.ColourM, false);
  ui::SetWindow(2, 6, 79, 24);
  platform::ClearWindow();
  ui::FullScreen();
  for (int index = 0; index < 15; ++index) {
    const int x = index < 8 ? 4 : 42, y = 7 + index % 8;
    const std::string letter(1, static_cast<char>('A' + index));
    ui::WriteAt(x, y,
                letter + "  " + ui::PadRight(ui::Text(name_text(index)), 24).substr(0, 24) + " " +
                    ColourValues(index));
  }
  for (int help = 0; help < 4; ++help)
    ui::WriteAt(4, 16 + help, ui::Text(ui::kTextColourKeyHelp1 + help));
}

static int EditColour(char letter, Part part, int value) {
  ui::FullScreen();
  const int label = part == kBackground ? ui::kTextBackgroundLabel : ui::kTextForegroundLabel;
  ui::WriteAt(kEditColumn, kEditRow, std::string(1, letter) + ": " + ui::Text(label));
  ui::ShowCursor();
  const std::string text =
      ui::EditLine(ui::IntToText(value), kFieldColumn, kEditRow, 2, false, false, true, true);
  ui::HideCursor();
  ui::WriteAt(kEditColumn, kEditRow, std::string(80 - kEditColumn, ' '));
  return ui::ClampedInt(text, 0, part == kBackground ? 7 : 15);
}

// The settings one letter edits, in order; lanes the track does not have are left alone.
static int EditsOf(char letter, ColourEdit edits[2]) {
  settings::Settings& s = settings::settings;
  switch (letter) {
    case 'A':
      edits[0] = {&s.ColourA.bg, kBackground};
      edits[1] = {&s.ColourA.fg, kForeground};
      return 2;
    case 'B':
      edits[0] = {&s.ColourB.bg, kBackground};
      edits[1] = {&s.ColourB.fg, kForeground};
      return 2;
    case 'K':
      edits[0] = {&s.ColourK, kForeground};
      return 1;
    case 'L':
      edits[0] = {&s.ColourL.bg, kBackground};
      edits[1] = {&s.ColourL.fg, kForeground};
      return 2;
    case 'M':
      edits[0] = {&s.ColourM, kBackground};
      return 1;
    case 'N':
      edits[0] = {&s.ColourN, kBackground};
      return 1;
    case 'O':
      edits[0] = {&s.ColourO, kBackground};
      return 1;
    default:
      break;
  }
  if (letter < 'C' || letter > 'J') return 0;
  const int lane = letter - 'C' + 1;
  // C and D always; E only with more than 2 track lanes, up to J with more than 7.
  if (lane > 2 && s.TrackLaneCount <= lane - 1) return 0;
  edits[0] = {&s.LaneColour[lane], kForeground};
  return 1;
}

static bool KeyPageKey(char letter) {
  if (letter == 'X') {
    settings::SetColourPreset(settings::settings);
    return true;
  }
  ColourEdit edits[2];
  const int count = EditsOf(letter, edits);
  for (int k = 0; k < count; ++k)
    *edits[k].value = EditColour(letter, edits[k].part, *edits[k].value);
  return count > 0;
}

void ColourKeyPage(int level) {
  // No items: Enter leaves like Esc, and the sub-page below keeps its item.
  if (ui::menu.MenuChoice[level + 1] != 0) {
    menus::CloseLevel(level, false);
    return;
  }
  bool repaint = ui::menu.RepaintArea || menus::Painted(level) != &kKeyPageMark;
  if (ui::menu.MenuLevel == level && ui::keys.KeyLetter != ' ' && KeyPageKey(ui::keys.KeyLetter)) {
    Changed();
    ui::menu.SettingsDirty = true;
    // The preset changes the colours of the frame and every open box, not only this page's:
    // every level paints again in the next cycle, this page last.
    if (ui::keys.KeyLetter == 'X') {
      RepaintWholeScreen();
      return;
    }
    repaint = true;
  }
  if (!repaint) return;
  PaintKeyPage();
  menus::MarkPainted(level, &kKeyPageMark);
}

}  // namespace setup
