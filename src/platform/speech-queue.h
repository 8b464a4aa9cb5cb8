// The calls waiting to be spoken. A race can make calls faster than they are said: the queue
// keeps the newest of each kind and never loses one marked to keep (the result).
#pragma once

#include <chrono>
#include <deque>
#include <string>

namespace platform {

struct SpeechCall {
  int kind = 0;       // calls of one kind replace each other while they wait
  bool keep = false;  // never dropped
  std::string voice;  // the speech voice, e.g. "de"
  std::string text;   // UTF-8
  std::chrono::steady_clock::time_point asked_at{};
};

// Calls that may be dropped wait at most this many at a time.
constexpr size_t kSpeechQueueLength = 6;

struct SpeechQueue {
  std::deque<SpeechCall> calls;
};

// Adds call behind the others; an older droppable call of its kind goes. Past
// kSpeechQueueLength droppable calls the oldest of them goes. Kept calls are few (one a race).
void QueueSpeech(SpeechQueue& queue, SpeechCall call);
// Takes the oldest call; false when none waits.
bool NextSpeech(SpeechQueue& queue, SpeechCall& call);

}  // namespace platform
