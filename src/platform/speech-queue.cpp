/*
 * Holds the calls waiting to be spoken in order of arrival. A droppable call first removes any
 * waiting droppable call of its kind, then, if the droppable ones already fill the limit, the
 * oldest of them; kept calls are never removed.
 */
#include "platform/speech-queue.h"

#include <algorithm>

namespace platform {

static size_t Droppable(const SpeechQueue& queue) {
  return static_cast<size_t>(std::count_if(queue.calls.begin(), queue.calls.end(),
                                           [](const SpeechCall& c) { return !c.keep; }));
}

void QueueSpeech(SpeechQueue& queue, SpeechCall call) {
  auto& calls = queue.calls;
  if (!call.keep) {
    std::erase_if(calls, [&](const SpeechCall& c) { return !c.keep && c.kind == call.kind; });
    // With 6 droppable calls waiting the oldest goes, so after the push at most 6 wait.
    if (Droppable(queue) >= kSpeechQueueLength) {
      auto oldest = std::find_if(calls.begin(), calls.end(), [](auto& c) { return !c.keep; });
      calls.erase(oldest);
    }
  }
  calls.push_back(std::move(call));
}

bool NextSpeech(SpeechQueue& queue, SpeechCall& call) {
  if (queue.calls.empty()) return false;
  call = std::move(queue.calls.front());
  queue.calls.pop_front();
  return true;
}

}  // namespace platform
