// The ring of published states and its two wake-ups.
#include "web/feed.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace web {

namespace {

// All fields are guarded by lock. The ring keeps event seq in slot seq % kFeedRing, so seq 257
// overwrites seq 1; latest stays 0 until the first Publish.
struct Feed {
  std::mutex lock;
  Event ring[kFeedRing];
  uint64_t latest = 0;
  bool closing = false;
  std::condition_variable relayWake;   // the race loop -> the relay thread
  std::condition_variable clientWake;  // the relay thread -> every waiting client
  // The newest seq the relay has woken clients for; the relay sleeps while it equals latest.
  uint64_t relayed = 0;
  std::thread relay;
};

Feed feed;

// Publishes that arrive faster than the relay wakes fold into one notify_all, since it only
// compares against latest.
void Relay() {
  std::unique_lock<std::mutex> hold(feed.lock);
  while (!feed.closing) {
    feed.relayWake.wait(hold, [] { return feed.closing || feed.relayed != feed.latest; });
    feed.relayed = feed.latest;
    feed.clientWake.notify_all();
  }
  feed.clientWake.notify_all();
}

}  // namespace

uint64_t NextSeq() {
  std::lock_guard<std::mutex> hold(feed.lock);
  return feed.latest + 1;
}

// The string is wrapped before the lock is taken and the relay is signalled after the lock is
// released, so the race loop holds the lock only for the store.
void Publish(std::string json) {
  auto text = std::make_shared<const std::string>(std::move(json));
  {
    std::lock_guard<std::mutex> hold(feed.lock);
    uint64_t seq = ++feed.latest;
    feed.ring[seq % kFeedRing] = Event{seq, std::move(text)};
  }
  feed.relayWake.notify_one();
}

Event LatestEvent() {
  std::lock_guard<std::mutex> hold(feed.lock);
  if (feed.latest == 0) return Event{};
  return feed.ring[feed.latest % kFeedRing];
}

std::vector<Event> EventsAfter(uint64_t seq, int timeoutMs) {
  std::vector<Event> events;
  std::unique_lock<std::mutex> hold(feed.lock);
  auto ready = [seq] { return feed.closing || feed.latest > seq; };
  if (!feed.clientWake.wait_for(hold, std::chrono::milliseconds(timeoutMs), ready)) return events;
  if (feed.closing) return events;
  // With latest at 300 the ring holds 45 to 300. A client at seq 10 gets those 256 and never sees
  // 11 to 44.
  uint64_t oldest = feed.latest > kFeedRing ? feed.latest - kFeedRing + 1 : 1;
  for (uint64_t n = std::max(seq + 1, oldest); n <= feed.latest; ++n) {
    events.push_back(feed.ring[n % kFeedRing]);
  }
  return events;
}

void OpenFeed() {
  std::lock_guard<std::mutex> hold(feed.lock);
  if (feed.relay.joinable()) return;
  feed.closing = false;
  feed.latest = feed.relayed = 0;
  for (Event& e : feed.ring) e = Event{};
  // Relay begins by taking the lock, so it waits until OpenFeed returns.
  feed.relay = std::thread(Relay);
}

// closing stays set until the next OpenFeed, so later EventsAfter calls return nothing at once.
void CloseFeed() {
  {
    std::lock_guard<std::mutex> hold(feed.lock);
    feed.closing = true;
  }
  feed.relayWake.notify_one();
  feed.clientWake.notify_all();
  if (feed.relay.joinable()) feed.relay.join();
}

bool FeedClosing() {
  std::lock_guard<std::mutex> hold(feed.lock);
  return feed.closing;
}

}  // namespace web
