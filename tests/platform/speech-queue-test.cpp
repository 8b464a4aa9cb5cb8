// The calls waiting for the voice: the newest of a kind, the result always, a bounded queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/speech-queue.h"

namespace {

using platform::SpeechCall;
using platform::SpeechQueue;

// Only kind, keep and text are set, so each test call differs from another solely in what the
// queue looks at.
SpeechCall Call(int kind, std::string text, bool keep = false) {
  SpeechCall call;
  call.kind = kind;
  call.keep = keep;
  call.text = std::move(text);
  return call;
}

// Pulls calls until NextSpeech reports none left, so the result lists every waiting text in the
// order the queue hands them out.
std::vector<std::string> Drain(SpeechQueue& queue) {
  std::vector<std::string> texts;
  SpeechCall call;
  while (platform::NextSpeech(queue, call)) texts.push_back(call.text);
  return texts;
}

TEST(SpeechQueue, ANewerCallReplacesAWaitingOneOfItsKind) {
  SpeechQueue queue;
  platform::QueueSpeech(queue, Call(1, "best 3.5"));
  platform::QueueSpeech(queue, Call(2, "leader 2"));
  // The kind-1 call replaces "best 3.5" but is heard after "leader 2", so the newer call takes a
  // place at the back.
  platform::QueueSpeech(queue, Call(1, "best 3.4"));
  platform::QueueSpeech(queue, Call(3, "result", true));
  platform::QueueSpeech(queue, Call(3, "result again", true));
  // Neither kept call of kind 3 is replaced, even by this later droppable call of the same kind.
  platform::QueueSpeech(queue, Call(3, "same kind, droppable"));
  EXPECT_EQ(Drain(queue), (std::vector<std::string>{"leader 2", "best 3.4", "result",
                                                    "result again", "same kind, droppable"}));
  EXPECT_TRUE(Drain(queue).empty());
}

TEST(SpeechQueue, AFullQueueLosesItsOldestDroppableCallNeverAKeptOne) {
  SpeechQueue queue;
  platform::QueueSpeech(queue, Call(0, "kept", true));
  // Each kind differs, so nothing is replaced and only the bound can drop calls.
  for (int kind = 1; kind <= static_cast<int>(platform::kSpeechQueueLength) + 2; ++kind) {
    platform::QueueSpeech(queue, Call(kind, std::to_string(kind)));
  }
  std::vector<std::string> texts = Drain(queue);
  // The kept call plus kSpeechQueueLength + 2 droppable calls, less the two oldest droppable ones,
  // leaves kSpeechQueueLength + 1.
  ASSERT_EQ(texts.size(), platform::kSpeechQueueLength + 1);
  EXPECT_EQ(texts.front(), "kept");
  EXPECT_EQ(texts[1], "3") << "1 and 2 went";
  EXPECT_EQ(texts.back(), std::to_string(platform::kSpeechQueueLength + 2));
}

}  // namespace
