// The published states, from the race loop to the web threads: a ring of the latest JSON
// texts under one short lock. The race loop only stores and signals; a relay thread wakes
// the waiting clients, so the race loop's cost does not grow with their number.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace web {

constexpr int kFeedRing = 256;  // states a client that fell behind can still catch up on

struct Event {
  uint64_t seq = 0;  // 1 upward; 0: nothing published yet
  std::shared_ptr<const std::string> json;
};

// The number the next Publish gives its state.
uint64_t NextSeq();
// Stores the state under the next number and signals the relay; never waits for a client.
void Publish(std::string json);
// The newest state (seq 0 when none).
Event LatestEvent();
// The states after seq still in the ring, oldest first; waits up to timeoutMs for one.
// Returns nothing when the wait ran out or the feed is closing.
std::vector<Event> EventsAfter(uint64_t seq, int timeoutMs);

// The relay thread, and the wake-up of every waiting client when the server stops.
void OpenFeed();
void CloseFeed();
bool FeedClosing();

}  // namespace web
