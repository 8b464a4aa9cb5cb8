// The simulated interface behind a COM port: its clock, the host's messages and its replies.
// Nothing runs on its own: every read, write and wake-hook call first brings the interface
// up to the current clock, sending in time order whatever fell due since.
#include <algorithm>
#include <deque>
#include <limits>
#include <map>

#include "platform/console.h"
#include "sim/cars.h"
#include "sim/sim.h"

namespace sim {

// What a test queued for a given time: bytes (a pass when lane >= 0) or an input change.
struct Scripted {
  std::string bytes;
  int lane = -1;
  uint32_t stamp = 0;
  char input = 0;
  bool on = false;
  Report report = Report::kSilent;
};

// Bytes due but unread beyond this are lost, as on a line nobody reads.
constexpr size_t kOutLimit = 1 << 20;
constexpr size_t kHostMessageLimit = 32;

struct Interface {
  bool open = false;
  int port = 0;
  Options options;
  int64_t open_ms = 0;  // device clock (platform::MonotonicMs) at open
  std::multimap<int64_t, Scripted> script;
  std::deque<uint8_t> out;  // due and not yet read
  // The idle wait learns of timed bytes from the hook's due time; bytes that come at once
  // (replies, or a script item already past) need a wake of their own.
  int64_t last_hook_ms = std::numeric_limits<int64_t>::min();
  bool unannounced = false;
  std::string host_message;
  std::string host_log;
  bool power[kMaxLanes + 1] = {};
  bool light[6] = {};
  bool c_input = false, x_input = false;
  bool record = false;
  std::vector<Pass> passes;
};

static Interface g;

std::string Hex(uint32_t value) {
  static const char kDigits[] = "0123456789ABCDEF";
  char text[8];
  int n = 0;
  do {
    text[n++] = kDigits[value & 15];
    value >>= 4;
  } while (value != 0);
  std::string result(static_cast<size_t>(n), '0');
  for (int i = 0; i < n; ++i) result[i] = text[n - 1 - i];
  return result;
}

static uint32_t StampAt(int64_t device_ms) {
  return g.options.start_clock + static_cast<uint32_t>(device_ms - g.open_ms);
}

static bool IsClub() {
  return g.options.kind == Kind::kClub;
}

static void Send(std::string_view bytes) {
  if (g.out.size() + bytes.size() > kOutLimit) return;
  g.out.insert(g.out.end(), bytes.begin(), bytes.end());
}

static void SendPass(int lane, uint32_t stamp) {
  std::string message = "S";
  message += static_cast<char>('0' + lane);
  message += Hex(stamp);
  message += ';';
  Send(message);
  if (g.record) g.passes.push_back({lane, stamp});
}

// "I" or "B", two characters the host does not read, the lane count; a club interface adds
// its inputs.
static std::string Identification() {
  std::string reply = IsClub() ? "B42" : "I42";
  reply += static_cast<char>('0' + g.options.lanes);
  if (IsClub()) {
    reply += g.c_input ? "C1" : "C0";
    reply += g.x_input ? "X1" : "X0";
  }
  return reply + ";";
}

// Drivers hold while a red light (1 to 4) burns; light 5 alone is the green.
static void UpdateCars(int64_t now) {
  bool held = g.light[1] || g.light[2] || g.light[3] || g.light[4];
  for (int lane = 1; lane <= g.options.lanes; ++lane) {
    SetCarGo(lane, g.power[lane] && !held, now);
  }
}

static void SetAllPower(bool on, int64_t now) {
  std::fill(std::begin(g.power), std::end(g.power), on);
  UpdateCars(now);
}

static void RunScripted(const Scripted& item, int64_t due) {
  if (item.input == 0) {
    Send(item.bytes);
    if (g.record && item.lane >= 0) g.passes.push_back({item.lane, item.stamp});
    return;
  }
  (item.input == 'C' ? g.c_input : g.x_input) = item.on;
  if (IsClub() && item.input == 'X' && item.on) SetAllPower(false, due);
  if (item.report == Report::kMessage) {
    Send(std::string{item.input, item.on ? '1' : '0', ';'});
  } else if (item.report == Report::kStatus) {
    Send(Identification());
  }
}

static int64_t NextDue(int& car_lane) {
  int64_t due = g.script.empty() ? std::numeric_limits<int64_t>::max() : g.script.begin()->first;
  car_lane = 0;
  for (int lane = 1; lane <= g.options.lanes; ++lane) {
    int64_t t = NextCarPass(lane);
    if (t >= 0 && t < due) due = t, car_lane = lane;
  }
  return due;
}

// Sends, in time order, everything that fell due up to now.
static void Advance(int64_t now) {
  for (;;) {
    int lane = 0;
    int64_t due = NextDue(lane);
    if (due > now) return;
    if (due <= g.last_hook_ms) g.unannounced = true;
    if (lane > 0) {
      SendPass(lane, StampAt(due));
      CarPassed(lane);
    } else {
      Scripted item = std::move(g.script.begin()->second);
      g.script.erase(g.script.begin());
      RunScripted(item, due);
    }
  }
}

// "B" n s and "A" n s; a standard interface has neither lane power nor lights.
static void SwitchCommand(char what, char n, char state, int64_t now) {
  if (!IsClub() || (state != '0' && state != '1')) return;
  bool on = state == '1';
  if (what == 'B' && n == '0') {
    SetAllPower(on, now);
  } else if (what == 'B' && n >= '1' && n <= '0' + kMaxLanes) {
    g.power[n - '0'] = on;
  } else if (what == 'A' && n == '0') {
    std::fill(std::begin(g.light), std::end(g.light), on);
  } else if (what == 'A' && n >= '1' && n <= '5') {
    g.light[n - '0'] = on;
  }
  UpdateCars(now);
}

static void HandleMessage(const std::string& message, int64_t now) {
  if (message == "RESET") {
    std::fill(std::begin(g.light), std::end(g.light), false);
    if (IsClub()) std::fill(std::begin(g.power), std::end(g.power), false);
    UpdateCars(now);
    Send(Identification());
  } else if (message == "GI") {
    Send(Identification());
  } else if (message == "H1") {
    Send("H1" + Hex(StampAt(now)) + ";");
  } else if (message.size() == 3 && (message[0] == 'B' || message[0] == 'A')) {
    SwitchCommand(message[0], message[1], message[2], now);
  }
}

static int WakeHook() {
  if (!g.open) return -1;
  int64_t now = platform::MonotonicMs();
  Advance(now);
  g.last_hook_ms = now;
  if (g.unannounced) {
    g.unannounced = false;
    return 0;
  }
  int lane = 0;
  int64_t due = NextDue(lane);
  if (due == std::numeric_limits<int64_t>::max()) return -1;
  return static_cast<int>(std::min<int64_t>(due - now, std::numeric_limits<int>::max()));
}

static bool DeviceOpen(int port, const std::string& target) {
  Options options;
  std::string error;
  if (g.open || !ParseOptions(target, options, error)) return false;
  g = Interface();
  g.open = true;
  g.port = port;
  g.options = options;
  g.open_ms = platform::MonotonicMs();
  ResetCars(options);
  SetAllPower(!IsClub(), g.open_ms);
  platform::AddWakeHook(WakeHook);
  return true;
}

static void DeviceClose(int port) {
  if (!g.open || port != g.port) return;
  platform::RemoveWakeHook(WakeHook);
  g.open = false;
  g.out.clear();
  g.script.clear();
}

static int DeviceRead(int port, uint8_t* buffer, int max) {
  if (!g.open || port != g.port) return -1;
  Advance(platform::MonotonicMs());
  int n = static_cast<int>(std::min<size_t>(g.out.size(), static_cast<size_t>(std::max(max, 0))));
  std::copy_n(g.out.begin(), n, buffer);
  g.out.erase(g.out.begin(), g.out.begin() + n);
  return n;
}

static bool DeviceWrite(int port, uint8_t byte) {
  if (!g.open || port != g.port) return false;
  int64_t now = platform::MonotonicMs();
  Advance(now);
  g.host_log += static_cast<char>(byte);
  if (byte != ';') {
    if (g.host_message.size() < kHostMessageLimit) g.host_message += static_cast<char>(byte);
    return true;
  }
  std::string message;
  message.swap(g.host_message);
  size_t unread = g.out.size();
  HandleMessage(message, now);
  if (g.out.size() != unread) g.unannounced = true;
  return true;
}

static int DeviceWaitFd(int) {
  return -1;
}

const lnk::DeviceOps kSimulatedDevice = {"simulated", DeviceOpen,  DeviceClose,
                                         DeviceRead,  DeviceWrite, DeviceWaitFd};

// ---- Script and inspection ----

bool IsOpen() {
  return g.open;
}
const Options& CurrentOptions() {
  return g.options;
}

uint32_t InterfaceClock() {
  return g.open ? StampAt(platform::MonotonicMs()) : g.options.start_clock;
}

// The device time at which interface time `at` comes: now, if it has passed.
static int64_t DueAt(uint32_t at) {
  int64_t now = platform::MonotonicMs();
  int32_t ahead = static_cast<int32_t>(at - StampAt(now));
  return now + std::max<int32_t>(ahead, 0);
}

void QueuePass(int lane, uint32_t at) {
  Scripted item;
  item.bytes = std::string("S") + static_cast<char>('0' + lane) + Hex(at) + ";";
  item.lane = lane;
  item.stamp = at;
  g.script.emplace(DueAt(at), std::move(item));
}

void InjectBytes(std::string_view bytes, uint32_t at) {
  Scripted item;
  item.bytes = std::string(bytes);
  g.script.emplace(DueAt(at), std::move(item));
}

void SetInput(char input, bool on, Report report, uint32_t at) {
  if (input != 'C' && input != 'X') return;
  Scripted item;
  item.input = input;
  item.on = on;
  item.report = report;
  g.script.emplace(DueAt(at), std::move(item));
}

bool InputState(char input) {
  if (g.open) Advance(platform::MonotonicMs());
  return input == 'C' ? g.c_input : input == 'X' ? g.x_input : false;
}

bool LanePowered(int lane) {
  return lane >= 1 && lane <= kMaxLanes && g.power[lane];
}
bool LightOn(int light) {
  return light >= 1 && light <= 5 && g.light[light];
}

std::string TakeHostBytes() {
  std::string bytes;
  bytes.swap(g.host_log);
  return bytes;
}

std::vector<std::string> TakeHostMessages() {
  std::vector<std::string> messages;
  size_t start = 0, end;
  while ((end = g.host_log.find(';', start)) != std::string::npos) {
    messages.push_back(g.host_log.substr(start, end + 1 - start));
    start = end + 1;
  }
  g.host_log.erase(0, start);
  return messages;
}

size_t PendingBytes() {
  if (g.open) Advance(platform::MonotonicMs());
  size_t n = g.out.size();
  for (const auto& [due, item] : g.script) n += item.bytes.size();
  return n;
}

void RecordPasses(bool on) {
  g.record = on;
  if (on) g.passes.clear();
}

const std::vector<Pass>& SentPasses() {
  return g.passes;
}

}  // namespace sim
