// The form of one track: name, minimum lap time, model scale and the lane lengths.
#include <algorithm>
#include <string>
#include <vector>

#include "drivers/globals.h"
#include "drivers/screen-parts.h"
#include "drivers/track-data.h"
#include "drivers/track-screen.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace drivers {

namespace {

struct TrackField {
  std::string label;
  int type, width;
  std::string text;
};

std::string Label(const std::string& text) {
  return ui::PadRight(text, 13);
}

std::vector<TrackField> Fields(const TrackEntry& t, int lanes) {
  std::vector<TrackField> f = {
      {Label(ui::Text(ui::kTextTrackName)), ui::kFieldText, 10, t.TrackName},
      {Label(ui::Text(ui::kTextMinLapTime)), ui::kFieldReal, 5, ui::FitReal(t.MinLapTime, 3, 2, 5)},
      {Label(ui::Text(ui::kTextModelScale)), ui::kFieldInteger, 2, std::to_string(t.ModelScale)},
  };
  for (int lane = 1; lane <= lanes; ++lane)
    f.push_back(
        {Label(ui::Text(ui::kTextLaneLength) + ui::Text(ui::kTextLaneWord) + std::to_string(lane)),
         ui::kFieldReal, 6, ui::FitReal(t.LaneLength[lane], 3, 2, 6)});
  return f;
}

// The input field will not let a number field go until it converts, but for Esc, which
// closes the form: a field that does not convert keeps its old value, the others what was
// typed.
void RunForm(std::vector<TrackField>& fields) {
  const int count = static_cast<int>(fields.size());
  for (int k = 0; k < count; ++k) {
    const TrackField& f = fields[k];
    ui::ShowInputField(2, k + 1, f.width, f.type, f.label, f.text);
  }
  int i = 0;
  for (;;) {
    TrackField& f = fields[i];
    ui::InputResult r =
        ui::InputField(2, i + 1, f.width, f.type, true, true, true, f.label, f.text, "");
    f.text = r.text;
    if (r.exit_key == ui::kMkEsc) return;
    if (r.exit_key == ui::kMkEnter || r.exit_key == ui::kMkDown) i = (i + 1) % count;
    if (r.exit_key == ui::kMkUp) i = (i + count - 1) % count;
  }
}

double RealOf(const std::string& text) {
  double value = ui::ParseReal(text);
  ui::TakeConvError();
  return value;
}

}  // namespace

void ChangeTrack(int title) {
  const int lanes = std::clamp(settings::settings.TrackLaneCount, 1, kTrackLanes);
  ui::OpenBox(25, 8, 55, lanes + 14, PageFg(), PageBg(), ui::Text(title));
  ui::WriteAt(22, 2, "s");
  for (int lane = 1; lane <= lanes; ++lane) ui::WriteAt(23, 3 + lane, "m");
  ui::WriteAt(5, lanes + 5, ui::Text(ui::kTextChooserNote));
  std::vector<TrackField> fields = Fields(TrackData, lanes);
  RunForm(fields);
  TrackData.TrackName = fields[0].text.substr(0, 10);
  TrackData.MinLapTime = RealOf(fields[1].text);
  // The scale is one byte in the file.
  const int scale = ui::ParseInteger(fields[2].text);
  ui::TakeConvError();
  TrackData.ModelScale = static_cast<uint8_t>(std::clamp(scale, 0, 255));
  for (int lane = 1; lane <= lanes; ++lane)
    TrackData.LaneLength[lane] = RealOf(fields[2 + lane].text);
  ui::FullScreen();
}

}  // namespace drivers
