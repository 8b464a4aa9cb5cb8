// The live race page: an HTTP server inside the program for phones and screens on the club
// network. GET / is the page, /events the states as Server-Sent Events, /api/state the
// newest state as JSON, /results list 1 of the last race (/results.txt as plain text). It reads
// only what the race loop publishes (FollowRace).
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "web/snapshot.h"

namespace web {

constexpr int kDefaultPort = 8080;
constexpr int kMaxConnections = 64;
constexpr int kPerAddress = 8;       // connections one device may hold
constexpr int kReserved = 8;         // the last places, for devices that hold none
constexpr int kTimeoutSeconds = 15;  // a client silent this long is dropped
constexpr int kKeepAliveMs = 5000;   // an event stream says something at least this often

struct Address {
  std::string host = "0.0.0.0";  // numeric IPv4 or IPv6
  int port = kDefaultPort;       // 0: any free port (the tests)
  bool v6 = false;
};

// "ADDRESS:PORT", "[IPV6]:PORT", "ADDRESS" or ":PORT"; empty text: all addresses, port 8080.
bool ParseAddress(std::string_view text, Address& address, std::string& error);

// Listens on the address; false with a message when it cannot. The tests shorten the
// time-out.
bool StartServer(const Address& address, std::string& error, int timeoutSeconds = kTimeoutSeconds);
// Closes every connection and the listening socket; waits for the server's threads.
void StopServer();
bool Serving();
// Connections open now, event streams included.
int OpenConnections();
int BoundPort();
// What the status line shows: "http://ADDRESS:PORT/", with this machine's own address in
// place of 0.0.0.0.
std::string PageAddress();
std::string ShownAddress(const Address& address, int port);

// The race loop's hook: publishes a new state when something the page shows has changed.
void FollowRace();
// Publishes the state as it stands now, whether it changed or not.
void PublishRace(Phase phase);
// Back to the state at start-up (the tests).
void ResetFollower();
// A series between its heats: the next heat and its drivers by lane [1..8] (code page 437,
// blank: lane free), on the page until that heat starts. Heat 0 takes it away.
void ShowNextHeat(int heat, const std::array<std::string, core::kMaxLanes + 1>& drivers);

// A text colour and the background it stands on, as CSS colours.
struct ColourPair {
  const char* name;
  const char* text;
  const char* background;
};
// The colour pairs of the page; its style takes every colour from them.
std::span<const ColourPair> PagePairs();
// The pairs as CSS: a class .on-NAME for text on its background, variables --NAME-fg/-bg.
const std::string& PairStyle();
// The page itself, HTML with its style and script.
const std::string& Page();

// List 1 of the last race or series (code page 437 lines, as the lists write them), for
// /results and /results.txt; only the race loop's thread hands it over.
void PublishResults(const std::vector<std::string>& lines);
// The list as UTF-8 text; nullptr while there is none.
std::shared_ptr<const std::string> ResultsText();
// No list any more (the tests).
void ClearResults();
// The results page around the text; nullptr: one that says there is none yet.
std::string ResultsPage(const std::string* text);

}  // namespace web
