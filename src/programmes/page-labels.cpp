// The texts of the items that show a parameter's value.
#include "core/race-setup.h"
#include "programmes/programme-pages.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace programmes {

using settings::settings;

// The caption gets one leading blank and is padded with blanks to 15 characters, so values line up
// in one column; for example "Laps" becomes " Laps" plus ten blanks, then the number in the given
// width, then the unit.
std::string ValueLabel(const std::string& caption, long number, int width,
                       const std::string& unit) {
  std::string label = " " + caption;
  // resize only lengthens here, so a caption of 15 or more characters (with its blank) is kept in
  // full and pushes the value to the right.
  if (label.size() < 15) label.resize(15, ' ');
  return label + ui::IntToText(number, width) + unit;
}

std::string TimeUnit() {
  return settings.TimeUnitSeconds ? " s" : " min";
}

// Any style other than 2 or 3, including 0 or a value out of range, shows the normal-panel text.
std::string PanelStyleLabel(int style) {
  if (style == 2) return " " + ui::Text(ui::kTextPanelLarge);
  if (style == 3) return " " + ui::Text(ui::kTextPanelCompact);
  return " " + ui::Text(ui::kTextPanelNormal);
}

std::string LimitKindText(int kind) {
  switch (kind) {
    case 2:
      return " " + ui::Text(ui::kTextLimitEnds) + " " + ui::Text(ui::kTextOvertimeSuffix);
    case 3:
      return " " + ui::Text(ui::kTextLimitFinishLap);
    case 4:
      return " " + ui::Text(ui::kTextByLaps);
    default:
      return " " + ui::Text(ui::kTextLimitEnds);
  }
}

// With no entries the total is 0; otherwise there are never fewer drivers than lanes, e.g. 3
// entries, 4 lanes, 2 runs and target 5 give 4 x 2 x 5 = 40.
int RunsTotal(int entries, int lanes, int runs, int target) {
  if (entries <= 0) return 0;
  const int drivers = entries < lanes ? lanes : entries;
  return drivers * runs * target;
}

}  // namespace programmes
