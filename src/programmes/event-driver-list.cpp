// The drivers entered for a series, in starting order, beside the series pages.
#include <algorithm>

#include "drivers/driver-file.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "drivers/track-text.h"
#include "programmes/programme-pages.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/message.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace programmes {

namespace {

// Up to 12 entries fit one narrow box sized to the count; more take the full-height box, where at
// most kMultiColumnMax entries are shown in columns of kGroupRows.
constexpr int kSingleColumnMax = 12;
constexpr int kMultiColumnMax = 60;
// Entry i goes to column group (i - 1) / 20 and row 3 + (i - 1) % 20; entry 25, for example, is
// group 1 at row 7.
constexpr int kGroupRows = 20;
// Each column group starts 13 columns right of the one before it, so the three groups start at
// columns 1, 14 and 27.
constexpr int kGroupStep = 13;

std::string EntryName(int i) {
  return drivers::DriverName(drivers::EventOrder[i]);
}

void Header(int length) {
  ui::InverseOn();
  ui::WriteAt(1, 1, ("NR:" + drivers::TrackLine(drivers::TrackData)).substr(0, length));
  ui::InverseOff();
}

}  // namespace

void EventDriverList(int x, int y) {
  // The count is clamped so that a count outside 0 to kMaxEntries cannot run past the driver
  // table.
  const int n = std::clamp(drivers::ResultEntryCount, 0, drivers::kMaxEntries);
  const settings::ColourSetting& colours = settings::settings.ColourL;
  const std::string title = " " + ui::Text(ui::kTextDrivers) + " ";
  if (n <= kSingleColumnMax) {
    ui::OpenBox(x, y, x + 26, y + n + 4, colours.fg, colours.bg, title);
    Header(24);
    for (int i = 1; i <= n; ++i)
      ui::WriteAt(1, i + 2, (ui::PadRight(ui::IntToText(i), 3) + EntryName(i)).substr(0, 39));
  } else {
    ui::OpenBox(x, 1, x + 41, 24, colours.fg, colours.bg, title);
    Header(39);
    for (int i = 1; i <= std::min(n, kMultiColumnMax); ++i) {
      const int group = (i - 1) / kGroupRows;
      const std::string entry = " " + ui::PadRight(ui::IntToText(i), 3) + EntryName(i);
      // Group 0 is padded to 38 to blank each whole row; groups 1 and 2 then write over that
      // padding at columns 14 and 27.
      ui::WriteAt(1 + kGroupStep * group, 3 + (i - 1) % kGroupRows,
                  ui::PadRight(entry, group == 0 ? 38 : kGroupStep));
    }
  }
  ui::FullScreen();
}

}  // namespace programmes
