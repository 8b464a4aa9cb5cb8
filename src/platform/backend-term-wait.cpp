// Clock, speaker and waiting on the real machine. Every wait blocks in poll or nanosleep;
// the program's polling loops come here through Idle and never spin a core.
#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/backend-term.h"
#include "platform/console.h"
#include "platform/sound.h"

namespace platform {

static std::vector<int> watched_fds;
static std::vector<WakeHook> wake_hooks;
static bool tone_sounding = false;

// ---- Clock ----

static tm LocalNow(long* hundredths) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  if (hundredths) *hundredths = now.tv_nsec / 10'000'000;
  return local;
}

ClockTime TimeOfDay() {
  long hundredths = 0;
  tm local = LocalNow(&hundredths);
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(hundredths)};
}

Date Today() {
  tm local = LocalNow(nullptr);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// ---- Speaker: the sound card when there is one, else the terminal's bell, which has no
// pitch and no length and so rings once as a tone starts ----

void RingBell() {
  if (term::Active() && CurrentSoundMode() != SoundMode::kOff) beep();
}

void ToneOn(int hz) {
  if (hz <= 0) return;
  switch (CurrentSoundOutput()) {
    case SoundOutput::kCard:
      SoundTone(hz);
      break;
    case SoundOutput::kBell:
      if (!tone_sounding) RingBell();
      break;
    case SoundOutput::kNone:
      break;
  }
  tone_sounding = true;
}

void ToneOff() {
  SoundTone(0);
  tone_sounding = false;
}

// ---- Waiting ----

void WaitMs(int ms) {
  PresentScreen();
  if (ms <= 0) return;
  timespec until{};
  clock_gettime(CLOCK_MONOTONIC, &until);
  until.tv_sec += ms / 1000;
  until.tv_nsec += static_cast<long>(ms % 1000) * 1'000'000;
  if (until.tv_nsec >= 1'000'000'000) {
    until.tv_sec += 1;
    until.tv_nsec -= 1'000'000'000;
  }
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
  term::LeaveIfAsked();
}

// What a hung-up terminal still holds is read before the program ends.
static bool BytesLeft(const pollfd& p) {
  int pending = 0;
  return (p.revents & POLLIN) && ioctl(p.fd, FIONREAD, &pending) == 0 && pending > 0;
}

void term::WaitForInput(int timeout_ms, bool watched) {
  std::vector<pollfd> fds;
  if (Active()) fds.push_back({STDIN_FILENO, POLLIN, 0});
  if (ResizeFd() >= 0) fds.push_back({ResizeFd(), POLLIN, 0});
  if (watched) {
    for (int fd : watched_fds) fds.push_back({fd, POLLIN, 0});
  }
  int ready = poll(fds.data(), fds.size(), timeout_ms);
  term::LeaveIfAsked();
  if (ready < 0) return;
  // What poll said of the terminal spares the next look at the keys a system call.
  bool keys = false;
  for (const pollfd& p : fds) keys = keys || (p.fd == STDIN_FILENO && (p.revents & POLLIN));
  if (Active()) keys ? NoteInputReady() : NoteInputChecked();
  if (ready == 0) return;
  for (const pollfd& p : fds) {
    if (p.fd == ResizeFd() && p.revents) {
      DrainResizeFd();
      PumpKeys();  // takes the new size
      PresentScreen();
    }
    // A terminal that has gone would wake every wait at once: it ends the program like
    // the hangup that comes with it. Without a controlling terminal (setsid, nohup) no
    // hangup comes, and the gone terminal still says "readable" with nothing left to read.
    if (p.fd == STDIN_FILENO && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) && !BytesLeft(p)) {
      StopConsole();
      std::exit(128 + SIGHUP);
    }
  }
}

static int DueInMs(int max_ms) {
  int timeout = std::max(max_ms, 0);
  for (WakeHook hook : wake_hooks) {
    int due = hook();
    if (due >= 0) timeout = std::min(timeout, due);
  }
  return timeout;
}

void Idle(int max_ms) {
  PresentScreen();
  term::PumpKeysIfDue();
  if (term::KeysQueued()) return;
  int timeout = DueInMs(max_ms);
  if (timeout > 0) term::WaitForInput(timeout, true);
  term::PumpKeysIfDue();
}

void WatchFd(int fd) {
  if (fd >= 0 && std::find(watched_fds.begin(), watched_fds.end(), fd) == watched_fds.end()) {
    watched_fds.push_back(fd);
  }
}

void UnwatchFd(int fd) {
  std::erase(watched_fds, fd);
}

void AddWakeHook(WakeHook hook) {
  if (hook && std::find(wake_hooks.begin(), wake_hooks.end(), hook) == wake_hooks.end()) {
    wake_hooks.push_back(hook);
  }
}

void RemoveWakeHook(WakeHook hook) {
  std::erase(wake_hooks, hook);
}

}  // namespace platform
