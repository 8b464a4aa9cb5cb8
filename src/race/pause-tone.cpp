#include "race/start-sequence.h"

namespace race {

namespace {

// The remaining seconds at which the tone sounds: just above each figure.
struct ToneWindow {
  double from, to;
};
constexpr ToneWindow kToneWindows[] = {{30, 30.3}, {10, 10.8}, {5, 5.3}, {4, 4.3},
                                       {3, 3.3},   {2, 2.3},   {1, 1.3}, {0.1, 0.3}};

}  // namespace

bool PauseToneDue(double remaining) {
  for (const ToneWindow& w : kToneWindows)
    if (remaining > w.from && remaining < w.to) return true;
  return false;
}

}  // namespace race
