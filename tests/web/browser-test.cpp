// The page in a real browser: the real program against the simulated interface in a
// terminal, a lap race started through the keys, and headless Chromium keeping the page
// open while the race runs. The page puts the lap counts into its title as the events come;
// the browser's own debugging endpoint tells the title, which must show them rising. At a
// phone's and a TV's size, in both views, the page's DOM must show every lane whole inside
// the screen; the screenshots stay in the test's output folder for a person to look at.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/reset-state.h"
#include "devtools.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "http-client.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "scenarios/tmux-session.h"
#include "support/missing-tool.h"

namespace {

using testsupport::Shell;

// A port nobody listens on now: the kernel picks it, the socket lets it go again.
int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t size = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
  close(fd);
  return ntohs(a.sin_port);
}

// The lap counts in a title "KARVELON 3 2 4 3"; empty when there is none.
std::vector<int> TitleLaps(const std::string& text) {
  std::vector<int> laps;
  size_t at = text.find("\"title\":");
  if (at == std::string::npos) return laps;
  at = text.find_first_not_of(' ', at + 8);
  const std::string head = "\"KARVELON ";
  if (at == std::string::npos || text.compare(at, head.size(), head) != 0) return laps;
  at += head.size();
  const size_t end = text.find_first_not_of("0123456789 ", at);
  if (end == std::string::npos || text[end] != '"') return laps;
  std::istringstream counts(text.substr(at, end - at));
  for (int n; counts >> n;) laps.push_back(n);
  return laps;
}

constexpr const char* kChromium =
    "chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run"
    " --disable-background-networking --disable-component-update --disable-sync";

class Browser : public scenario::TmuxSession {
 protected:
  void SetUp() override {
    scenario::TmuxSession::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (Shell("chromium --version").status != 0) {
      SKIP_OR_FAIL_MISSING_TOOL("chromium cannot start here (scripts/deps installs it)");
    }
    // Beside the test's data, never in the source tree: the screenshot is for a person to look at.
    output_ = std::filesystem::temp_directory_path() / "karvelon-web-browser-output";
    std::filesystem::create_directories(output_);
  }
  void TearDown() override {
    if (browser_ > 0) kill(browser_, SIGTERM);  // the time-out wrapper ends its browser
    scenario::TmuxSession::TearDown();
  }

  // The browser in the background with the page open; its pid (of the time-out wrapper).
  void OpenBrowser(const std::string& url, int devtools) {
    std::string pidFile = (dir_ / "browser.pid").string();
    Shell("timeout 150 " + std::string(kChromium) + " --user-data-dir=" +
          (dir_ / "profile").string() + " --remote-debugging-port=" + std::to_string(devtools) +
          " " + url + " >/dev/null 2>&1 & echo $! > " + pidFile);
    std::ifstream(pidFile) >> browser_;
  }

  // The page's lap counts as the browser shows them now (none while it is not there yet).
  static std::vector<int> ShownLaps(int devtools) {
    webtest::Socket s(devtools);
    if (!s.Open()) return {};
    s.Send("GET /json/list HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    s.ReadFor(2000);
    return TitleLaps(s.Received());
  }

  // Polls until the counts satisfy done, at most seconds.
  static std::vector<int> WaitForLaps(int devtools, int seconds,
                                      const std::function<bool(const std::vector<int>&)>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::vector<int> laps;
    while (std::chrono::steady_clock::now() < until) {
      laps = ShownLaps(devtools);
      if (done(laps)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return laps;
  }

  // Races, race by laps, start; the browser on the page of the program's server.
  int StartRaceWithBrowser(const std::string& address) {
    Keys("Enter");
    if (!WaitFor("Rundenrennen")) return 0;
    Keys("Down Enter");
    if (!WaitFor("Start")) return 0;
    Keys("Enter");
    if (!WaitFor("Esc=Ende")) return 0;
    int devtools = FreePort();
    OpenBrowser("http://" + address + "/", devtools);
    return devtools;
  }

  std::filesystem::path output_;
  pid_t browser_ = 0;
};

// Drivers with names as long as a driver file holds them, on the first four lanes.
const char* const kLongNames[] = {"", "Anna Berghofer-Lind", "J\x81rgen van der Meer",
                                  "Maximilian Oberhaus", "Li Wei"};

void WriteLongNames(const std::filesystem::path& dir) {
  app::ResetState();
  platform::SetDataDir(dir.string());
  drivers::EnsureDriverFile(1);
  drivers::LoadDrivers(1);
  for (int k = 1; k <= 4; ++k) drivers::DriverTable[static_cast<size_t>(k)].Name = kLongNames[k];
  drivers::SaveDrivers(1);
}

std::string Base64Decoded(const std::string& text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    return c == '+' ? 62 : c == '/' ? 63 : -1;
  };
  std::string out;
  int bits = 0, buffer = 0;
  for (char c : text) {
    int v = value(c);
    if (v < 0) continue;
    buffer = (buffer << 6) | v;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  return out;
}

// What must hold of the page in the browser's own terms: for every lane of the state it shows,
// name, laps and place there, readable, whole and inside the viewport; the page no larger
// than the screen; the lanes filling most of it. Gives the faults found, one a line.
std::string PageCheck(const std::string& namesJson) {
  return R"JS((() => {
 const names = )JS" +
         namesJson + R"JS(, faults = [], W = innerWidth, H = innerHeight;
 const doc = document.documentElement;
 if (doc.scrollWidth > W || doc.scrollHeight > H)
  faults.push("page " + doc.scrollWidth + "x" + doc.scrollHeight + " in " + W + "x" + H);
 if (!shown || shown.lanes.length !== 4) return "no state with four lanes";
 let area = 0;
 for (const l of shown.lanes) {
  const box = document.querySelector('#main [data-lane="' + l.lane + '"]');
  if (!box) { faults.push("lane " + l.lane + " missing"); continue; }
  const r = box.getBoundingClientRect();
  area += r.width * r.height;
  if (box.scrollHeight > box.clientHeight + 1 || box.scrollWidth > box.clientWidth + 1)
   faults.push("lane " + l.lane + " overflows its box");
  const want = {driver: names[l.lane], laps: String(l.laps),
                place: l.position == null ? "–" : l.position + "."};
  for (const part in want) {
   const e = box.querySelector("." + part);
   if (!e) { faults.push("lane " + l.lane + " has no " + part); continue; }
   if (e.textContent !== want[part])
    faults.push("lane " + l.lane + " " + part + " '" + e.textContent + "' not '" + want[part] + "'");
   const b = e.getBoundingClientRect();
   if (b.width < 1 || b.left < 0 || b.top < 0 || b.right > W + .5 || b.bottom > H + .5)
    faults.push("lane " + l.lane + " " + part + " outside the screen");
   // Text that runs out of a box that hides its overflow is cut off; what runs out of a box
   // that shows it, the lane's own box must still hold.
   if (getComputedStyle(e).overflow !== "visible" &&
       (e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1))
    faults.push("lane " + l.lane + " " + part + " cut off");
   if (parseFloat(getComputedStyle(e).fontSize) < 12)
    faults.push("lane " + l.lane + " " + part + " in " + getComputedStyle(e).fontSize);
  }
 }
 if (area < .5 * W * H) faults.push("lanes cover " + Math.round(100 * area / (W * H)) + "%");
 return faults.join("\n");
})())JS";
}

TEST_F(Browser, ThePageShowsTheLapCountsRising) {
  int port = FreePort();
  std::string address = "127.0.0.1:" + std::to_string(port);
  Start("--simulate=lanes=4,lap=2 --web " + address);
  ASSERT_TRUE(WaitFor("Web " + address)) << Screen();
  // Races, race by laps, start.
  Keys("Enter");
  ASSERT_TRUE(WaitFor("Rundenrennen")) << Screen();
  Keys("Down Enter");
  ASSERT_TRUE(WaitFor("Start")) << Screen();
  Keys("Enter");
  ASSERT_TRUE(WaitFor("Esc=Ende")) << Screen();

  int devtools = FreePort();
  OpenBrowser("http://" + address + "/", devtools);
  std::vector<int> first =
      WaitForLaps(devtools, 60, [](const std::vector<int>& laps) { return laps.size() == 4; });
  if (first.empty() && ShownLaps(devtools).empty() && !webtest::Socket(devtools).Open()) {
    SKIP_OR_FAIL_MISSING_TOOL("chromium did not start its debugging endpoint");
  }
  ASSERT_EQ(first.size(), 4u) << "the page shows four lanes";
  // The same page, without loading it again: only the event stream can raise the counts.
  std::vector<int> later = WaitForLaps(devtools, 60, [&](const std::vector<int>& laps) {
    if (laps.size() != 4) return false;
    int rising = 0;
    for (size_t lane = 0; lane < 4; ++lane) rising += laps[lane] > first[lane] ? 1 : 0;
    return rising == 4;
  });
  ASSERT_EQ(later.size(), 4u);
  for (size_t lane = 0; lane < 4; ++lane) {
    EXPECT_GT(later[lane], first[lane]) << "lane " << lane + 1;
  }
}

// Phone, TV and 4K TV, lanes and leaderboard: every lane whole on the screen, and a
// screenshot each.
TEST_F(Browser, BothViewsFitAPhoneAndATv) {
  WriteLongNames(DataDir());
  int port = FreePort();
  std::string address = "127.0.0.1:" + std::to_string(port);
  Start("--simulate=lanes=4,lap=2 --web " + address);
  ASSERT_TRUE(WaitFor("Web " + address)) << Screen();
  int devtools = StartRaceWithBrowser(address);
  ASSERT_NE(devtools, 0) << Screen();
  // Every lane past its first lap, so that places stand on the page.
  std::vector<int> laps = WaitForLaps(devtools, 60, [](const std::vector<int>& l) {
    return l.size() == 4 && l[0] > 1 && l[1] > 1 && l[2] > 1 && l[3] > 1;
  });
  if (laps.empty() && !webtest::Socket(devtools).Open()) {
    SKIP_OR_FAIL_MISSING_TOOL("chromium did not start its debugging endpoint");
  }
  ASSERT_EQ(laps.size(), 4u);
  webtest::DevTools tab(devtools);
  ASSERT_TRUE(tab.Open());
  std::string names = "{";
  for (int lane = 1; lane <= 4; ++lane) {
    names += (lane > 1 ? ",\"" : "\"") + std::to_string(lane) +
             "\":" + webtest::DevTools::Quote(platform::Cp437ToUtf8(kLongNames[lane]));
  }
  names += "}";
  struct Size {
    const char* name;
    int width, height;
    bool mobile;
  };
  const Size kScreens[] = {
      {"phone", 390, 844, true}, {"tv", 1920, 1080, false}, {"tv4k", 3840, 2160, false}};
  for (const Size& screen : kScreens) {
    tab.Call("Emulation.setDeviceMetricsOverride",
             "{\"width\":" + std::to_string(screen.width) +
                 ",\"height\":" + std::to_string(screen.height) +
                 ",\"deviceScaleFactor\":1,\"mobile\":" + (screen.mobile ? "true" : "false") + "}");
    for (const char* view : {"lanes", "board"}) {
      SCOPED_TRACE(std::string(screen.name) + " " + view);
      tab.Call("Page.navigate", "{\"url\":\"http://" + address + "/?view=" + view + "\"}");
      std::string ready;
      for (int i = 0; i < 100 && ready != "ready"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ready = tab.Evaluate(
            "document.readyState === 'complete' && typeof shown !== 'undefined' && shown &&"
            " document.getElementById('main').className === '" +
            std::string(view) + "' ? 'ready' : 'not yet'");
      }
      ASSERT_EQ(ready, "ready");
      EXPECT_EQ(tab.Evaluate(PageCheck(names)), "");
      std::string shot = tab.Call("Page.captureScreenshot", "{\"format\":\"png\"}");
      size_t data = shot.find("\"data\":\"");
      ASSERT_NE(data, std::string::npos) << shot.substr(0, 300);
      std::ofstream(output_ / (std::string("page-") + screen.name + "-" + view + ".png"),
                    std::ios::binary)
          << Base64Decoded(shot.substr(data + 8, shot.find('"', data + 8) - data - 8));
    }
  }
}

}  // namespace
