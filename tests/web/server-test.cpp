// The server as a browser or a script meets it: the state as JSON, the event stream of a
// scripted race, the methods and paths it answers, and its limits.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "drivers/globals.h"
#include "http-client.h"
#include "web-fixture.h"

namespace {

using webtest::JsonNumber;
using webtest::ParseEvents;
using webtest::Socket;
using webtest::WebRace;

// The JSON of one lane inside a state text.
std::string LaneJson(const std::string& state, int lane) {
  size_t at = state.find("{\"lane\":" + std::to_string(lane) + ",");
  if (at == std::string::npos) return "";
  return state.substr(at, state.find('}', at) - at + 1);
}

TEST_F(WebRace, StateShowsTheRaceAsItStands) {
  StartRace();
  Pass(2, 12900);  // lane 2 leads with 2.9 s
  Pass(1, 13100);
  Pass(2, 15700);  // 2.8 s: its best
  Pass(3, 14000);
  Socket s(port_);
  ASSERT_TRUE(s.Request("GET", "/api/state"));
  s.ReadFor(2000);
  ASSERT_EQ(s.Status(), 200) << s.Received();
  EXPECT_EQ(s.Header("Content-Type"), "application/json");
  std::string state = s.Body();
  EXPECT_NE(state.find("\"state\":\"running\""), std::string::npos) << state;
  EXPECT_NE(state.find("\"limit\":\"laps\",\"target\":50"), std::string::npos) << state;
  EXPECT_EQ(JsonNumber(state, "lapsToGo"), 48) << state;
  struct Expected {
    int lane, laps, position, lapsBehind;
    const char* lastLap;
    const char* bestLap;
    const char* timeBehind;
    bool leader;
  };
  const Expected kLanesNow[] = {
      {1, 1, 2, 1, "3.100", "3.100", "0", false},
      {2, 2, 1, 0, "2.800", "2.800", "0", true},
      {3, 1, 3, 1, "4.000", "4.000", "0", false},
      {4, 0, -1, 0, "null", "null", "0", false},  // started, no lap: not ranked yet
  };
  for (const Expected& e : kLanesNow) {
    std::string lane = LaneJson(state, e.lane);
    ASSERT_FALSE(lane.empty()) << e.lane << "\n" << state;
    EXPECT_EQ(JsonNumber(lane, "laps"), e.laps) << lane;
    EXPECT_EQ(JsonNumber(lane, "position"), e.position) << lane;
    EXPECT_EQ(JsonNumber(lane, "lapsBehind"), e.lapsBehind) << lane;
    EXPECT_NE(lane.find(std::string("\"lastLap\":") + e.lastLap), std::string::npos) << lane;
    EXPECT_NE(lane.find(std::string("\"bestLap\":") + e.bestLap), std::string::npos) << lane;
    EXPECT_NE(lane.find(std::string("\"timeBehind\":") + e.timeBehind), std::string::npos) << lane;
    EXPECT_NE(lane.find(std::string("\"leader\":") + (e.leader ? "true" : "false")),
              std::string::npos)
        << lane;
    EXPECT_NE(lane.find("\"driver\":\"" + webtest::FullName(e.lane) + "\""), std::string::npos)
        << lane;
  }
  // Lane 1 in colour 4 (red) on the race background (3, cyan), as on the race screen.
  EXPECT_NE(LaneJson(state, 1).find("\"colour\":\"#aa0000\",\"background\":\"#00aaaa\""),
            std::string::npos)
      << LaneJson(state, 1);
}

TEST_F(WebRace, EqualLapsShowTheTimeBehindTheLeader) {
  StartRace();
  Pass(1, 13000);
  Pass(2, 13250);
  std::string lane = LaneJson(Get("/api/state"), 2);
  EXPECT_EQ(JsonNumber(lane, "lapsBehind"), 0) << lane;
  EXPECT_NE(lane.find("\"timeBehind\":0.250"), std::string::npos) << lane;
}

TEST_F(WebRace, NamesAreEscapedAndSentAsUtf8) {
  // Code page 437 u-umlaut, quotes, backslash; the record's blank fill is no part of the name.
  drivers::LaneDriverRecords[1].Name = "J\x81rg \"Q\"\\ von der Ahe   ";
  StartRace();
  std::string lane = LaneJson(Get("/api/state"), 1);
  EXPECT_NE(lane.find("\"driver\":\"J\xC3\xBCrg \\\"Q\\\"\\\\ von der Ahe\""), std::string::npos)
      << lane;
}

// The page comes with the newest state inside its script; a name cannot end the script.
TEST_F(WebRace, ThePageCarriesTheNewestStateSafely) {
  drivers::LaneDriverRecords[2].Name = "</script>";
  StartRace();
  Pass(1, 13000);
  std::string page = Get("/");
  EXPECT_NE(page.find("show({\"seq\":"), std::string::npos) << "drawn before any event";
  EXPECT_NE(page.find("\"driver\":\"<\\/script>\""), std::string::npos);
  size_t scripts = 0;
  for (size_t at = page.find("</script>"); at != std::string::npos;
       at = page.find("</script>", at + 1)) {
    ++scripts;
  }
  EXPECT_EQ(scripts, 1u) << "only the script's own end";
}

// Every pass of the race reaches a stream opened before it, in order, none left out; the
// race's end comes last.
TEST_F(WebRace, EventStreamCarriesEveryPassInOrder) {
  Socket stream(port_);
  ASSERT_TRUE(stream.Request("GET", "/events"));
  ASSERT_TRUE(stream.ReadUntil("retry:", 2000)) << stream.Received();
  EXPECT_EQ(stream.Header("Content-Type"), "text/event-stream");
  StartRace();
  uint32_t stamp[webtest::kLanes + 1] = {0, 10000, 10000, 10000, 10000};
  constexpr int kLaps = 30;
  for (int lap = 1; lap <= kLaps; ++lap) {
    for (int lane = 1; lane <= webtest::kLanes; ++lane) {
      stamp[lane] += 2500 + 37 * static_cast<uint32_t>((lap * lane) % 11);
      Pass(lane, stamp[lane]);
    }
  }
  EndRace();
  ASSERT_TRUE(stream.ReadUntil("\"state\":\"finished\"", 5000)) << stream.Received().size();
  std::vector<webtest::SseEvent> events = ParseEvents(stream.Body());
  ASSERT_FALSE(events.empty());
  int shownLaps[webtest::kLanes + 1] = {};
  for (size_t i = 0; i < events.size(); ++i) {
    if (i > 0) {
      EXPECT_EQ(events[i].id, events[i - 1].id + 1) << "event " << i;
    }
    EXPECT_EQ(JsonNumber(events[i].data, "seq"), events[i].id);
    for (int lane = 1; lane <= webtest::kLanes; ++lane) {
      long laps = JsonNumber(LaneJson(events[i].data, lane), "laps");
      // A lap count moves by one lap at a time: no pass is left out.
      ASSERT_TRUE(laps == shownLaps[lane] || laps == shownLaps[lane] + 1)
          << "lane " << lane << " from " << shownLaps[lane] << " to " << laps << "\n"
          << events[i].data;
      shownLaps[lane] = static_cast<int>(laps);
    }
  }
  for (int lane = 1; lane <= webtest::kLanes; ++lane) EXPECT_EQ(shownLaps[lane], kLaps);
  EXPECT_NE(events.back().data.find("\"state\":\"finished\""), std::string::npos);
  // Each pass made one state: the start passes, the laps and the end.
  EXPECT_EQ(events.size(), webtest::kLanes + webtest::kLanes * kLaps + 1u);
}

// A stream that comes back with the last id it saw gets what it missed, from there on.
TEST_F(WebRace, AReturningStreamContinuesAfterItsLastEvent) {
  StartRace();
  for (int lap = 1; lap <= 5; ++lap) Pass(1, 10000 + 3000 * static_cast<uint32_t>(lap));
  long newest = JsonNumber(Get("/api/state"), "seq");
  ASSERT_GT(newest, 3);
  Socket s(port_);
  s.Send("GET /events HTTP/1.1\r\nHost: x\r\nLast-Event-ID: " + std::to_string(newest - 3) +
         "\r\n\r\n");
  ASSERT_TRUE(s.ReadUntil("id: " + std::to_string(newest) + "\n", 2000)) << s.Received();
  std::vector<webtest::SseEvent> events = ParseEvents(s.Body());
  ASSERT_EQ(events.size(), 3u) << s.Body();
  EXPECT_EQ(events.front().id, newest - 2);
}

TEST_F(WebRace, ANewStreamStartsWithTheNewestState) {
  StartRace();
  Pass(1, 13000);
  long newest = JsonNumber(Get("/api/state"), "seq");
  Socket s(port_);
  s.Request("GET", "/events");
  ASSERT_TRUE(s.ReadUntil("\n\n", 2000));
  ASSERT_TRUE(s.ReadUntil("id: " + std::to_string(newest) + "\n", 2000)) << s.Received();
  EXPECT_EQ(ParseEvents(s.Body()).size(), 1u) << s.Body();
}

TEST_F(WebRace, OnlyGetAndHeadOnFiveFixedPaths) {
  StartRace();
  struct Case {
    const char* method;
    const char* path;
    int status;
  };
  const Case kCases[] = {
      {"GET", "/", 200},
      {"HEAD", "/", 200},
      {"GET", "/api/state", 200},
      {"GET", "/api/state?x=1", 200},
      {"POST", "/", 405},
      {"POST", "/api/state", 405},
      {"PUT", "/events", 405},
      {"DELETE", "/", 405},
      {"OPTIONS", "/", 405},
      {"PATCH", "/api/state", 405},
      {"GET", "/index.html", 404},
      {"GET", "/../../../../etc/passwd", 404},
      {"GET", "/api/state/", 404},
      {"GET", "/results", 200},
      {"HEAD", "/results", 200},
      {"POST", "/results", 405},
      {"GET", "/results.txt", 404},  // no list yet
      {"GET", "/results/", 404},
  };
  for (const Case& c : kCases) {
    Socket s(port_);
    ASSERT_TRUE(s.Request(c.method, c.path));
    s.ReadFor(2000);
    EXPECT_EQ(s.Status(), c.status) << c.method << " " << c.path << "\n" << s.Received();
    if (c.status == 405) {
      EXPECT_EQ(s.Header("Allow"), "GET, HEAD") << c.method;
    }
  }
}

TEST_F(WebRace, ThePageComesWholeFromTheProgram) {
  std::string page = Get("/");
  EXPECT_NE(page.find("Content-Type: text/html; charset=utf-8"), std::string::npos);
  EXPECT_NE(page.find("new EventSource(\"/events\")"), std::string::npos);
  // No outside assets: nothing the page loads names another place.
  for (const char* outside : {"http://", "https://", "src=", "<link", "@import"}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  std::string head = Get("/", "HEAD");
  EXPECT_EQ(head.find("<!DOCTYPE"), std::string::npos) << "HEAD sends no body";
  EXPECT_NE(head.find("200 OK"), std::string::npos);
}

// List 1 as the lists write it (code page 437) comes as UTF-8 text and, escaped, inside the
// results page; before any list the page says so and the text is not there.
TEST_F(WebRace, ResultsPageCarriesListOneAsHtmlAndAsText) {
  EXPECT_NE(Get("/results").find("Noch kein Ergebnis."), std::string::npos);
  web::PublishResults(
      {"\xc9\xcd\xbb Gro\xe1"
       "er Preis",
       "  1. <b>Anna</b> & Co"});
  Socket text(port_);
  text.Request("GET", "/results.txt");
  text.ReadFor(2000);
  EXPECT_EQ(text.Status(), 200);
  EXPECT_EQ(text.Header("Content-Type"), "text/plain; charset=utf-8");
  EXPECT_EQ(text.Body(), "\u2554\u2550\u2557 Gro\u00dfer Preis\n  1. <b>Anna</b> & Co\n");

  Socket html(port_);
  html.Request("GET", "/results");
  html.ReadFor(2000);
  std::string page = html.Body();
  EXPECT_NE(page.find("<pre>\u2554\u2550\u2557 Gro\u00dfer Preis\n</pre>\n<table>\n<tr><td>1.</td>"
                      "<td>&lt;b&gt;Anna&lt;/b&gt; &amp; Co</td></tr>\n</table>"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("href=\"/results.txt\""), std::string::npos);
  EXPECT_EQ(page.find("Noch kein Ergebnis."), std::string::npos);
  for (const char* outside : {"http://", "https://", "src=", "<link", "@import"}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  // The next list takes the place of the last.
  web::PublishResults({"  1. Bernd"});
  EXPECT_NE(Get("/results.txt").find("\r\n\r\n  1. Bernd\n"), std::string::npos);
}

// Waits, at most seconds, until the server counts n open connections.
bool OpenConnectionsReach(int n, int seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (web::OpenConnections() != n && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return web::OpenConnections() == n;
}

// "127.0.0.N": loopback addresses stand for the devices on the club network.
std::string Device(int n) {
  return "127.0.0." + std::to_string(n);
}

// Opens an event stream from the device and waits until it is served.
std::unique_ptr<Socket> OpenStream(int port, const std::string& device) {
  auto s = std::make_unique<Socket>(port, 0, device.c_str());
  s->Request("GET", "/events");
  s->ReadUntil("retry:", 5000);
  return s;
}

// A device that was turned away: closed before any answer.
bool TurnedAway(int port, const std::string& device) {
  Socket s(port, 0, device.c_str());
  s.Request("GET", "/api/state");
  s.ReadFor(1500);
  return s.Status() == 0 && s.PeerClosed();
}

// 64 connections in all: seven devices with eight streams each and eight with one fill
// them (the last eight places take only devices that hold none), a further device is closed
// at once, and a place that comes free is taken again.
TEST_F(WebRace, AtMost64Connections) {
  StartRace();
  std::vector<std::unique_ptr<Socket>> held;
  const int fullDevices = (web::kMaxConnections - web::kReserved) / web::kPerAddress;
  for (int device = 1; device <= fullDevices; ++device) {
    for (int i = 0; i < web::kPerAddress; ++i) held.push_back(OpenStream(port_, Device(device)));
  }
  for (int device = fullDevices + 1; device <= fullDevices + web::kReserved; ++device) {
    held.push_back(OpenStream(port_, Device(device)));
  }
  for (auto& s : held) ASSERT_NE(s->Received().find("retry:"), std::string::npos);
  ASSERT_EQ(web::OpenConnections(), web::kMaxConnections);
  const std::string another = Device(fullDevices + web::kReserved + 1);
  EXPECT_TRUE(TurnedAway(port_, another));
  // The server sees the closed stream when its next ping fails, which on a busy machine may
  // take a while.
  held.pop_back();
  ASSERT_TRUE(OpenConnectionsReach(web::kMaxConnections - 1, 10));
  Socket again(port_, 0, another.c_str());
  again.Request("GET", "/api/state");
  again.ReadFor(2000);
  EXPECT_EQ(again.Status(), 200) << again.Received();
}

// One device holds its eight places and keeps each request open by trickling header bytes;
// its ninth is turned away, every other device still gets the page and the stream, and the
// trickling requests end at their deadline although bytes keep coming.
TEST_F(WebRace, OneDeviceCannotTakeThePageAway) {
  StartRace();
  std::vector<std::unique_ptr<Socket>> trickling;
  for (int i = 0; i < web::kPerAddress; ++i) {
    trickling.push_back(std::make_unique<Socket>(port_, 0, Device(2).c_str()));
    ASSERT_TRUE(trickling.back()->Send("GET / HTTP/1.1\r\nHost: "));
  }
  ASSERT_TRUE(OpenConnectionsReach(web::kPerAddress, 5));
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(TurnedAway(port_, Device(2)));

  Socket page(port_, 0, Device(1).c_str());
  page.Request("GET", "/");
  page.ReadFor(2000);
  EXPECT_EQ(page.Status(), 200);
  Socket stream(port_, 0, Device(1).c_str());
  stream.Request("GET", "/events");
  EXPECT_TRUE(stream.ReadUntil("\"state\":\"running\"", 2000)) << stream.Received();

  // A byte every 200 ms, far inside the gap the time-out allows, for at most twice the
  // deadline: each request must be ended by then.
  int open = web::kPerAddress;
  auto until = start + std::chrono::seconds(2 * webtest::kTestTimeoutSeconds + 2);
  while (open > 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    open = 0;
    for (auto& s : trickling) {
      s->ReadFor(1);
      if (!s->PeerClosed() && s->Send("x")) ++open;
    }
  }
  EXPECT_EQ(open, 0) << "requests still open after twice the deadline";
  EXPECT_GE(std::chrono::steady_clock::now() - start,
            std::chrono::seconds(webtest::kTestTimeoutSeconds - 1));
  for (auto& s : trickling) EXPECT_EQ(s->Status(), 0) << "no answer to a request never ended";
}

// The last places are kept for devices that hold none: once only they are left, a device
// that already has a connection is turned away and a new one still comes in.
TEST_F(WebRace, TheLastPlacesAreKeptForNewDevices) {
  StartRace();
  std::vector<std::unique_ptr<Socket>> held;
  const int fullDevices = (web::kMaxConnections - web::kReserved) / web::kPerAddress;
  for (int device = 1; device <= fullDevices; ++device) {
    for (int i = 0; i < web::kPerAddress; ++i) held.push_back(OpenStream(port_, Device(device)));
  }
  ASSERT_EQ(web::OpenConnections(), web::kMaxConnections - web::kReserved);
  const int newcomer = fullDevices + 1;
  held.push_back(OpenStream(port_, Device(newcomer)));
  EXPECT_NE(held.back()->Received().find("retry:"), std::string::npos) << "a new device comes in";
  EXPECT_TRUE(TurnedAway(port_, Device(newcomer))) << "its second connection does not";
  held.push_back(OpenStream(port_, Device(newcomer + 1)));
  EXPECT_NE(held.back()->Received().find("retry:"), std::string::npos);
}

// A client that stops reading fills its socket; the race loop goes on publishing without
// waiting, the others are served, and the silent one is dropped after the time-out.
TEST_F(WebRace, AClientThatNeverReadsDelaysNothing) {
  StartRace();
  Socket stuck(port_, 1024);
  ASSERT_TRUE(stuck.Request("GET", "/events"));
  auto slowest = std::chrono::nanoseconds(0);
  auto start = std::chrono::steady_clock::now();
  constexpr int kStates = 20000;  // about 30 MB of states, far more than the socket holds
  for (int i = 0; i < kStates; ++i) {
    auto before = std::chrono::steady_clock::now();
    web::PublishRace(web::Phase::kRunning);
    slowest = std::max(slowest, std::chrono::steady_clock::now() - before);
  }
  auto took = std::chrono::steady_clock::now() - start;
  // Waiting for the client would take the time-out (2 s) at least.
  EXPECT_LT(slowest, std::chrono::milliseconds(500));
  EXPECT_LT(took, std::chrono::seconds(kStates / 1000));
  Socket other(port_);
  other.Request("GET", "/api/state");
  other.ReadFor(1000);
  EXPECT_EQ(other.Status(), 200);
  EXPECT_GE(JsonNumber(other.Body(), "seq"), kStates);
  // Dropped: after the time-out without progress the stream ends; what was still buffered
  // on the way comes first. (Reading earlier would let it make progress again.)
  std::this_thread::sleep_for(std::chrono::seconds(webtest::kTestTimeoutSeconds + 2));
  EXPECT_FALSE(stuck.ReadUntil("never sent", 8000));
  EXPECT_TRUE(stuck.PeerClosed());
}

// A stream whose reader stops is dropped once its buffers are full and the time-out has
// passed without progress. The server's send buffer is small, so at a brisk rate of states
// that is within a second or two of the time-out; a buffer left to the kernel grows to
// megabytes and keeps the dead client for minutes.
TEST_F(WebRace, AClientThatStopsReadingIsDroppedSoon) {
  StartRace();
  Socket stuck(port_, 4096);
  stuck.Request("GET", "/events");
  ASSERT_TRUE(stuck.ReadUntil("\"state\":\"running\"", 2000));
  ASSERT_TRUE(OpenConnectionsReach(1, 5));
  // About 150 KB a second: a busy race's states, many times over.
  auto start = std::chrono::steady_clock::now();
  auto until = start + std::chrono::seconds(webtest::kTestTimeoutSeconds + 20);
  while (web::OpenConnections() > 0 && std::chrono::steady_clock::now() < until) {
    web::PublishRace(web::Phase::kRunning);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(web::OpenConnections(), 0);
  EXPECT_LT(took, std::chrono::seconds(webtest::kTestTimeoutSeconds + 3))
      << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
}

TEST_F(WebRace, ASlowRequestIsDroppedAfterTheTimeOut) {
  Socket slow(port_);
  ASSERT_TRUE(slow.Send("GET /api/state HTTP/1.1\r\nHost: "));
  auto start = std::chrono::steady_clock::now();
  slow.ReadFor((webtest::kTestTimeoutSeconds + 5) * 1000);
  EXPECT_TRUE(slow.PeerClosed());
  EXPECT_EQ(slow.Status(), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start,
            std::chrono::seconds(webtest::kTestTimeoutSeconds - 1));
}

// An open stream ends when the server stops (the page then opens it again), and the same
// address can be listened on at once by the next start.
TEST_F(WebRace, StopEndsTheStreamsAndTheAddressCanBeTakenAgain) {
  StartRace();
  Socket stream(port_);
  stream.Request("GET", "/events");
  ASSERT_TRUE(stream.ReadUntil("retry:", 2000));
  web::StopServer();
  EXPECT_FALSE(web::Serving());
  stream.ReadFor(3000);
  EXPECT_TRUE(stream.PeerClosed());
  web::Address same;
  std::string error;
  ASSERT_TRUE(web::ParseAddress("127.0.0.1:" + std::to_string(port_), same, error));
  ASSERT_TRUE(web::StartServer(same, error, webtest::kTestTimeoutSeconds)) << error;
  Pass(1, 13000);
  Socket again(port_);
  again.Request("GET", "/events");
  EXPECT_TRUE(again.ReadUntil("\"laps\":1", 2000)) << again.Received();
}

TEST_F(WebRace, AnAddressInUseIsRefusedWithAMessage) {
  web::Address taken;
  std::string error;
  ASSERT_TRUE(web::ParseAddress("127.0.0.1:" + std::to_string(port_), taken, error));
  web::StopServer();
  // Another program holds the port now.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port_));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(fd, 1), 0);
  EXPECT_FALSE(web::StartServer(taken, error));
  EXPECT_NE(error.find("cannot listen on 127.0.0.1:" + std::to_string(port_)), std::string::npos)
      << error;
  EXPECT_FALSE(web::Serving());
  close(fd);
}

}  // namespace
