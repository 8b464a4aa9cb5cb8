// Lap times: each lane has its own pace within the spread around the mean lap; a lap varies
// within the spread around that pace, and now and then a car comes off and costs seconds.
#include "sim/cars.h"

#include <algorithm>

namespace sim {

struct Car {
  bool go = false;
  int64_t move_since = 0;  // device ms from which the car drives (after its reaction)
  int64_t progress = 0;    // ms already driven on this segment before move_since
  int64_t segment = 0;     // ms of driving from the segment's start to the line
  int64_t pace = 0;        // the lane's mean lap
  uint64_t rng = 0;
};

static Car cars[kMaxLanes + 1];
static Options opts;

static uint64_t NextRandom(uint64_t& state) {  // splitmix64
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

static int64_t Uniform(uint64_t& state, int64_t lo, int64_t hi) {
  return lo + static_cast<int64_t>(NextRandom(state) % static_cast<uint64_t>(hi - lo + 1));
}

// -1000..1000, bunched towards 0.
static int64_t Wobble(uint64_t& state) {
  return (Uniform(state, -1000, 1000) + Uniform(state, -1000, 1000) + Uniform(state, -1000, 1000)) /
         3;
}

static int64_t DrawLap(Car& car) {
  int64_t lap = car.pace + car.pace * opts.spread_percent * Wobble(car.rng) / 100000;
  if (Uniform(car.rng, 0, 99) < opts.slow_percent) lap += Uniform(car.rng, 1500, 6000);
  return std::max<int64_t>(lap, car.pace / 2);
}

void ResetCars(const Options& options) {
  opts = options;
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    Car& car = cars[lane];
    car = Car();
    car.rng = options.seed ^ (0xA0761D6478BD642Full * static_cast<uint64_t>(lane));
    car.pace = options.lap_ms +
               options.lap_ms * options.spread_percent * Uniform(car.rng, -500, 500) / 100000;
    car.segment = Uniform(car.rng, std::max<int64_t>(1, car.pace / 20), car.pace / 7);
  }
}

void SetCarGo(int lane, bool go, int64_t now) {
  Car& car = cars[lane];
  if (go == car.go) return;
  car.go = go;
  if (go) {
    car.move_since = now + Uniform(car.rng, 150, 450);
  } else {
    car.progress += std::max<int64_t>(0, now - car.move_since);
    car.progress = std::min(car.progress, car.segment - 1);
  }
}

int64_t NextCarPass(int lane) {
  const Car& car = cars[lane];
  if (!opts.cars || !car.go || lane > opts.lanes) return -1;
  return car.move_since + car.segment - car.progress;
}

void CarPassed(int lane) {
  Car& car = cars[lane];
  car.move_since = NextCarPass(lane);
  car.progress = 0;
  car.segment = DrawLap(car);
}

}  // namespace sim
