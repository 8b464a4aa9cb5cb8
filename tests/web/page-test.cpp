// What the page and the state carry beyond the race itself: the colour pairs the page's text
// stands on, the results as a table, the positions of a training, a series' next heat.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "http-client.h"
#include "web-fixture.h"

namespace {

using webtest::JsonNumber;
using webtest::WebRace;

// WCAG's relative luminance of "#rrggbb".
double Luminance(const std::string& css) {
  double sum = 0;
  const double weight[3] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    double c = std::strtol(css.substr(1 + 2 * i, 2).c_str(), nullptr, 16) / 255.0;
    c = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    sum += weight[i] * c;
  }
  return sum;
}

double Contrast(const std::string& a, const std::string& b) {
  double x = Luminance(a), y = Luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

TEST(Contrast, TheFormulaGivesWcagFigures) {
  EXPECT_NEAR(Contrast("#000000", "#ffffff"), 21.0, 1e-9);
  EXPECT_NEAR(Contrast("#777777", "#ffffff"), 4.48, 0.01);
  EXPECT_NEAR(Contrast("#00aa00", "#00aaaa"), 1.09, 0.01);  // the race screen's green on teal
}

// Every pair reads at 4.5:1 at least, and the pages take their colours from the pairs alone:
// with the generated block taken out, no colour is left in their style.
TEST(Contrast, EveryTextStandsOutFromItsBackground) {
  ASSERT_FALSE(web::PagePairs().empty());
  for (const web::ColourPair& p : web::PagePairs()) {
    EXPECT_GE(Contrast(p.text, p.background), 4.5)
        << p.name << " " << p.text << " on " << p.background;
  }
  const std::string& pairs = web::PairStyle();
  for (const std::string& page : {web::Page(), web::ResultsPage(nullptr)}) {
    size_t at = page.find(pairs);
    ASSERT_NE(at, std::string::npos);
    std::string rest = page.substr(0, at) + page.substr(at + pairs.size());
    std::string style = rest.substr(0, rest.find("</style>"));
    // A colour value follows a colon or a space ("color:#fff", "solid #fff"); an id
    // selector starts a line or follows a comma.
    for (const char* colour : {":#", " #", "(#", "rgb", "hsl", ":white", ":black"}) {
      EXPECT_EQ(style.find(colour), std::string::npos) << colour << " in\n" << style;
    }
    // Text on the lane colours would be at their mercy: the script sets them as marks only.
    EXPECT_EQ(rest.find(".style.color"), std::string::npos);
  }
}

TEST(ResultsPage, RankedLinesBecomeATableAndTheRestStaysText) {
  const std::string text =
      "Rundenrennen 24.10.2026\n"
      "  1. Anna Berger           Runden:   42\n"
      "  2. Jo Li <3              Runden:   41     +1.250 s  -  1 Rnd\n"
      " 12. Bernd                 Runden:    3\n"
      "Bahnrekord 3.401 s\n";
  std::string page = web::ResultsPage(&text);
  EXPECT_NE(page.find("<pre>Rundenrennen 24.10.2026\n</pre>\n<table>\n"
                      "<tr><td>1.</td><td>Anna Berger</td><td>Runden: 42</td></tr>\n"
                      "<tr><td>2.</td><td>Jo Li &lt;3</td><td>Runden: 41</td><td>+1.250 s</td>"
                      "<td>- 1 Rnd</td></tr>\n"
                      "<tr><td>12.</td><td>Bernd</td><td>Runden: 3</td></tr>\n</table>\n"
                      "<pre>Bahnrekord 3.401 s\n</pre>"),
            std::string::npos)
      << page;
  // Not a place: a number without its dot, a date, a line that starts far in.
  for (const char* line : {"2026 Saison", "24.10.2026 Lauf", "        1. Runde", "1.5 s"}) {
    std::string other = std::string(line) + "\n";
    EXPECT_EQ(web::ResultsPage(&other).find("<table>"), std::string::npos) << line;
  }
}

// A training ranks nobody on the race screen, so neither does the page.
TEST_F(WebRace, ATrainingHasNoPositionsAndNoLeader) {
  core::Race.LapRaceMode = false;
  core::Race.TrainingMode = true;
  core::ComputeRaceKind();
  StartRace();
  Pass(1, 13000);
  Pass(2, 13500);
  std::string state = Get("/api/state");
  ASSERT_NE(state.find("\"laps\":1"), std::string::npos) << state;
  EXPECT_EQ(state.find("\"position\":1"), std::string::npos) << state;
  EXPECT_EQ(state.find("\"leader\":true"), std::string::npos) << state;
  EXPECT_EQ(state.find("\"timeBehind\":0.500"), std::string::npos) << state;
}

// Between two heats the page shows who drives next; once that heat starts, the line-up goes.
TEST_F(WebRace, TheNextHeatStandsOnThePageBetweenHeats) {
  StartRace();
  Pass(1, 13000);
  EndRace();
  std::array<std::string, core::kMaxLanes + 1> next;
  next[1] = "Anna Berger         ";
  next[3] = "J\x81rg";
  web::ShowNextHeat(4, next);
  std::string state = Get("/api/state");
  EXPECT_NE(
      state.find("\"nextHeat\":{\"heat\":4,\"lanes\":[{\"lane\":1,\"driver\":\"Anna Berger\"},"
                 "{\"lane\":3,\"driver\":\"J\xC3\xBCrg\"}]}"),
      std::string::npos)
      << state;
  core::Race.RaceLoopActive = true;  // the next heat runs
  race::IdleUnlessBusy(true);
  EXPECT_NE(Get("/api/state").find("\"nextHeat\":null"), std::string::npos);
  EndRace();
  EXPECT_NE(Get("/api/state").find("\"nextHeat\":{\"heat\":4"), std::string::npos);
  web::ShowNextHeat(0, next);
  EXPECT_NE(Get("/api/state").find("\"nextHeat\":null"), std::string::npos);
}

}  // namespace
