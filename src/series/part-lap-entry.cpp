/*
 * Lets the race director correct each lane's LaneDistance in a boxed form, in one of three
 * variants: whole laps, hundredths after the lap count, or a real distance. PartLapEntry saves the
 * window and colours and pushes the screen. It then draws the box and every field from
 * PartLapStartText, and edits one lane at a time through InputField until Esc. Only after Esc does
 * Store turn the texts into LaneDistance; then the screen, window and colours are restored.
 * DrawField and Edit share Shape and Label, so the drawn fields line up with the edited one.
 */
#include "series/part-lap-entry.h"
#include "ui/text-ids.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace series {

namespace {

using core::Lanes;

struct FieldShape {
  int width;
  int type;
};

// Two integer digits for hundredths and seven real characters for a distance; laps and any other
// variant get four integer digits.
FieldShape Shape(int variant) {
  if (variant == kPartLapHundredths) return {2, ui::kFieldInteger};
  if (variant == kPartLapDistance) return {7, ui::kFieldReal};
  return {4, ui::kFieldInteger};
}

std::string Label(int variant, int lane) {
  const std::string number = std::to_string(lane);
  // Lane 2 with 13 laps shows the lane text padded to 10, then "   13." and a two-digit field, so
  // typing 45 reads as 13.45.
  if (variant == kPartLapHundredths) {
    // The entry reads as laps.hundredths.
    return ui::PadRight(ui::Text(ui::kTextLane) + number, 10) +
           ui::PadLeft(std::to_string(Lanes.LapCount[lane]), 5) + ".";
  }
  if (variant == kPartLapDistance) return ui::PadRight(ui::Text(ui::kTextLane) + " " + number, 16);
  return ui::PadRight(ui::Text(ui::kTextLane) + number, 16);
}

bool HasDriver(int lane) {
  return lane >= 1 && lane <= core::kMaxLanes && settings::settings.LaneDriver[lane] != 0;
}

// The lane after (step +1) or before (step -1) the given one that has a driver, wrapping
// round; an empty slot of the group has no field and is stepped over.
int StepLane(int lane, int step, int lanes) {
  // At most `lanes` steps are tried, so a group without drivers ends with 0 instead of looping; a
  // lone driven lane steps round to itself.
  for (int tried = 0; tried < lanes; ++tried) {
    lane += step;
    if (lane > lanes) lane = 1;
    if (lane < 1) lane = lanes;
    if (HasDriver(lane)) return lane;
  }
  return 0;
}

// Laps replace the distance with a whole number. Hundredths add to LapCount: 13 laps and "5" give
// 13.05.
void Store(int variant, int lane, const std::string& text) {
  if (variant == kPartLapLaps) {
    Lanes.LaneDistance[lane] = ui::ParseInteger(text);
  } else if (variant == kPartLapHundredths) {
    Lanes.LaneDistance[lane] = Lanes.LapCount[lane] + ui::ParseInteger(text) / 100.0;
  } else {
    Lanes.LaneDistance[lane] = ui::ParseReal(text);
  }
  ui::TakeConvError();  // a text that is no number counts as 0
}

struct Form {
  int variant;
  int lane;   // 0: all lanes
  int lanes;  // lanes in use
  std::string text[core::kMaxLanes + 1];

  // The single-lane form has its one field on row 1, while the all-lanes form puts lane i on row
  // i.
  int Row(int i) const { return lane > 0 ? 1 : i; }
  void DrawBox() const;
  void DrawField(int i) const;
  ui::InputResult Edit(int i);
};

void Form::DrawBox() const {
  const ui::ColourPair menu = ui::palette.page;
  const std::string title = " " + ui::Text(ui::kTextPartLapEntryTitle) + " ";
  // The note goes two rows below the last lane in the all-lanes box, and to row 3 of the smaller
  // single-lane box.
  int note_row = lanes + 2, note_width = 27;
  if (lane == 0) {
    ui::OpenBox(35, 11, 64, lanes + 14, menu.fg, menu.bg, title);
  } else if (core::Race.SingleLaneMode) {
    ui::OpenBox(22, 8, 58, 12, menu.fg, menu.bg, title);
  } else {
    ui::OpenBox(40, lane + 10, 75, lane + 14, menu.fg, menu.bg, title);
  }
  if (lane > 0) note_row = 3, note_width = 33;
  ui::InverseOn();
  ui::WriteAt(2, note_row, ui::PadRight(ui::Text(ui::kTextChooserNote), note_width));
  ui::InverseOff();
}

// A field as InputField lays it out, without editing it.
void Form::DrawField(int i) const {
  const std::string label = Label(variant, i);
  // Cut to the field width, as InputField would show it.
  std::string shown = text[i].substr(0, Shape(variant).width);
  ui::WriteAt(2, Row(i), label);
  ui::WriteAt(3 + static_cast<int>(label.size()), Row(i),
              ui::PadRight(shown, Shape(variant).width));
}

ui::InputResult Form::Edit(int i) {
  const FieldShape shape = Shape(variant);
  return ui::InputField(2, Row(i), shape.width, shape.type, true, true, true, Label(variant, i),
                        text[i], "");
}

}  // namespace

std::string PartLapStartText(int variant, int lane) {
  if (variant == kPartLapLaps) return std::to_string(Lanes.LapCount[lane]);
  if (variant == kPartLapHundredths) {
    // The fraction beyond the lap count is rounded to hundredths: a distance of 13.456 on 13 laps
    // gives 45.6, which rounds to 46. A zero part shows as "00".
    const long part = std::lround((Lanes.LaneDistance[lane] - Lanes.LapCount[lane]) * 100.0);
    return part == 0 ? "00" : std::to_string(part);
  }
  return ui::RealToText(Lanes.LaneDistance[lane], 0, 2);
}

void PartLapEntry(int variant, int lane, int lanes) {
  // Clamping keeps every lane index inside text[] and the lane arrays.
  lanes = std::clamp(lanes, 1, core::kMaxLanes);
  Form form{variant, lane, lanes, {}};
  // From lane `lanes`, one step wraps to 1, so the first lane with a driver is found. A result of
  // 0 fails HasDriver and returns before anything is drawn.
  const int first = lane > 0 ? lane : StepLane(lanes, +1, lanes);
  if (!HasDriver(first) || first > lanes) return;
  const ui::WindowState window = ui::SaveWindowState();
  const int fg = ui::CurrentFg(), bg = ui::CurrentBg();
  ui::PushScreen();
  form.DrawBox();
  for (int i = 1; i <= lanes; ++i) {
    if (!HasDriver(i) || (lane > 0 && i != lane)) continue;
    form.text[i] = PartLapStartText(variant, i);
    form.DrawField(i);
  }
  for (int i = first;;) {
    const ui::InputResult r = form.Edit(i);
    form.text[i] = r.text;
    if (r.exit_key == ui::kMkEsc) break;
    // A single-lane form has nowhere to move, so any key but Esc edits the same field again.
    if (lane > 0) continue;
    if (r.exit_key == ui::kMkEnter || r.exit_key == ui::kMkPgDn) i = StepLane(i, +1, lanes);
    if (r.exit_key == ui::kMkPgUp) i = StepLane(i, -1, lanes);
  }
  // Each field is stored only here, after Esc, so lanes without a driver keep their distance.
  for (int i = 1; i <= lanes; ++i) {
    if (HasDriver(i) && (lane == 0 || i == lane)) Store(variant, i, form.text[i]);
  }
  ui::PopScreen();
  ui::RestoreWindowState(window);
  ui::SetColours(fg, bg, false);
}

}  // namespace series
