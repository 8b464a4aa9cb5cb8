// The page in a real browser: the real program against the simulated interface in a
// terminal, a lap race started through the keys, and headless Chromium keeping the page
// open while the race runs. The page puts the lap counts into its title as the events come;
// the browser's own debugging endpoint tells the title, which must show them rising. A
// screenshot of the page stays in the test's output folder.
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

#include "http-client.h"
#include "support/missing-tool.h"
#include "scenarios/tmux-session.h"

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

  std::filesystem::path output_;
  pid_t browser_ = 0;
};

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

  std::filesystem::path shot = output_ / "race-page.png";
  std::filesystem::remove(shot);
  Shell("timeout 90 " + std::string(kChromium) +
        " --user-data-dir=" + (dir_ / "profile-shot").string() +
        " --timeout=3000 --window-size=1280,720 --screenshot=" + shot.string() + " http://" +
        address + "/");
  EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
}

}  // namespace
