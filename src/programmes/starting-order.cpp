// The draw of the series' starting order on the qualifying page.
#include <algorithm>
#include <array>
#include <random>

#include "core/race-clock.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "platform/console.h"
#include "programmes/programme-pages.h"

namespace programmes {

namespace {

constexpr int kDrawPauseMs = 300;  // one driver after the other, as a draw is watched

}  // namespace

void DrawStartingOrder() {
  const int n = std::min(drivers::ResultEntryCount, drivers::kMaxEntries);
  if (n < 1) return;
  std::array<int, drivers::kMaxEntries + 1> position{};
  std::array<bool, drivers::kMaxEntries + 1> taken{};
  std::mt19937 random(static_cast<uint32_t>(core::ReadClock() * 100.0) + 1);
  for (int i = 1; i <= n; ++i) {
    platform::WaitMs(kDrawPauseMs);
    // The k-th free position, every free one equally likely: drawing 0..n-1 and moving 0
    // and taken positions on to the next would never put the first driver last.
    int k = std::uniform_int_distribution<int>(0, n - i)(random);
    int p = 1;
    for (int q = 1; q <= n; ++q) {
      if (taken[q]) continue;
      p = q;
      if (k-- == 0) break;
    }
    position[p] = drivers::EventOrder[i];
    taken[p] = true;
  }
  for (int i = 1; i <= n; ++i) drivers::EventOrder[i] = position[i];
}

}  // namespace programmes
