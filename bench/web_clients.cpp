// The live page's cost to the race: one pass from the last byte of its "S" reply to the
// repainted lane panel and the published state, with the server running and no client on
// /events, and with 50 clients reading the stream. The two figures side by side show what
// the clients cost the race loop. A second benchmark times a pass from its processing to
// its event at every client.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/globals.h"
#include "core/race-hooks.h"
#include "core/race-state.h"
#include "display/race-screen.h"
#include "race-screen-feed.h"
#include "web/feed.h"
#include "web/web.h"

namespace {

// A browser's stream: a thread that reads /events and remembers the newest id it saw.
struct Client {
  int fd = -1;
  std::atomic<uint64_t> seen{0};
  std::atomic<bool> stop{false};
  std::thread reader;

  // Speaks from 127.0.0.(1 + n / 8): the server takes at most eight streams from one device.
  Client(int port, int n) {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(INADDR_LOOPBACK + static_cast<uint32_t>(n / 8));
    if (bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) std::abort();
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) std::abort();
    std::string request = "GET /events HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    reader = std::thread([this] { Read(); });
  }
  ~Client() {
    stop = true;
    shutdown(fd, SHUT_RDWR);
    reader.join();
    close(fd);
  }
  void Read() {
    std::string tail;
    char buffer[16384];
    while (!stop) {
      ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      tail.append(buffer, static_cast<size_t>(n));
      // The newest complete "id: N" line.
      size_t at = tail.rfind("\nid: ");
      if (at == std::string::npos && tail.rfind("id: ", 0) == 0) at = 0;
      if (at != std::string::npos) {
        size_t from = tail[at] == '\n' ? at + 5 : at + 4;
        size_t end = tail.find('\n', from);
        if (end != std::string::npos) {
          seen = std::strtoull(tail.c_str() + from, nullptr, 10);
          tail.erase(0, end);
        }
      }
      if (tail.size() > 65536) tail.erase(0, tail.size() - 4096);
    }
  }
};

std::vector<std::unique_ptr<Client>> clients;

void RankingAndPage() {
  display::UpdateRanking(core::Race.LargePanels);
  web::FollowRace();
}

void SetUpRace(int clientCount) {
  race_screen_feed::SetUpRace(1);
  core::raceHooks.UpdateRanking = RankingAndPage;

  web::ResetFollower();
  web::Address loopback;
  std::string error;
  if (!web::ParseAddress("127.0.0.1:0", loopback, error) || !web::StartServer(loopback, error)) {
    std::fprintf(stderr, "web: %s\n", error.c_str());
    std::abort();
  }
  for (int i = 0; i < clientCount; ++i)
    clients.push_back(std::make_unique<Client>(web::BoundPort(), i));
  // Every client is connected and reading before anything is timed.
  web::PublishRace(web::Phase::kIdle);
  for (auto& c : clients) {
    while (c->seen == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void TearDownRace() {
  clients.clear();
  web::StopServer();
  core::raceHooks = core::DefaultRaceHooks();
}

// The race loop's flag stays off: with it the stamps would be placed against the time of
// day, which the feed does not follow. A state goes out on every pass all the same.
void LoadRace() {
  display::DrawRaceScreen();
}

// The race loop's cost per pass, screen and page together.
void BM_PassToScreenWithWebClients(benchmark::State& state) {
  SetUpRace(static_cast<int>(state.range(0)));
  pass_feed::TimePasses(state, LoadRace);
  TearDownRace();
}
BENCHMARK(BM_PassToScreenWithWebClients)->Arg(0)->Arg(50)->ArgName("clients")->UseRealTime();

// From a processed pass to its event at every client: what a browser waits for.
void BM_PassToEventAtEveryClient(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  SetUpRace(count);
  LoadRace();
  double slowest = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    web::PublishRace(web::Phase::kRunning);
    uint64_t seq = web::NextSeq() - 1;
    for (auto& c : clients) {
      while (c->seen < seq) std::this_thread::yield();
    }
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    slowest = std::max(slowest, took);
  }
  state.counters["slowest_ms"] = slowest * 1000;
  TearDownRace();
}
BENCHMARK(BM_PassToEventAtEveryClient)->Arg(1)->Arg(50)->ArgName("clients")->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
