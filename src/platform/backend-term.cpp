// The terminal backend's life cycle: taking the terminal, and giving it back on every way
// out (StopConsole, exit, a fatal or terminating signal).
#include "platform/backend-term.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"

namespace platform {

static SCREEN* screen = nullptr;
static volatile sig_atomic_t active = 0;
static termios saved_tty{};
static bool have_saved_tty = false;
// What a signal handler writes to give the terminal back; built while it is safe to.
static char restore_seq[256] = "";
static size_t restore_len = 0;
static int resize_pipe[2] = {-1, -1};

bool term::Active() {
  return active != 0;
}
int term::ResizeFd() {
  return resize_pipe[0];
}

void term::DrainResizeFd() {
  char buffer[64];
  while (resize_pipe[0] >= 0 && read(resize_pipe[0], buffer, sizeof buffer) > 0) {
  }
}

// Only the character type: numbers keep the C locale's decimal point.
static void UseUtf8Locale() {
  setlocale(LC_CTYPE, "");
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
    setlocale(LC_CTYPE, name);
  }
}

static void AppendCap(const char* name) {
  const char* cap = tigetstr(name);
  if (cap == nullptr || cap == reinterpret_cast<const char*>(-1)) return;
  size_t len = std::strlen(cap);
  if (restore_len + len >= sizeof restore_seq) return;
  std::memcpy(restore_seq + restore_len, cap, len);
  restore_len += len;
}

static void BuildRestoreSequence() {
  restore_len = 0;
  for (const char* name : {"rmkx", "sgr0", "cnorm", "rmcup"}) AppendCap(name);
}

// The one way back. From a signal handler only async-signal-safe calls are allowed, so it
// writes the prepared sequence and the saved terminal modes instead of calling endwin.
static void Cleanup(bool from_signal) {
  if (!active) return;
  active = 0;
  if (from_signal) {
    if (restore_len > 0) (void)!write(STDOUT_FILENO, restore_seq, restore_len);
    if (have_saved_tty) tcsetattr(STDIN_FILENO, TCSANOW, &saved_tty);
    return;
  }
  endwin();
}

static void CleanupAtExit() {
  Cleanup(false);
}

// Signals that ask the program to leave, and signals of a program that has failed.
static constexpr int kLeaveSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
static constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
static struct sigaction previous[NSIG];
static struct sigaction previous_winch;
static volatile sig_atomic_t leave_signal = 0;

// Gives the terminal back, then lets the signal do what it did before (end the program,
// or a sanitizer's report).
static void OnFatalSignal(int sig) {
  Cleanup(true);
  sigaction(sig, &previous[sig], nullptr);
  raise(sig);
}

// Only noted here, and the wait woken: the program leaves from its own flow at the next wait
// (term::LeaveIfAsked), through the same shutdown as Esc.
static void OnLeaveSignal(int sig) {
  int saved_errno = errno;
  leave_signal = sig;
  if (resize_pipe[1] >= 0) (void)!write(resize_pipe[1], "q", 1);
  errno = saved_errno;
}

void term::LeaveIfAsked() {
  if (leave_signal != 0) std::exit(128 + leave_signal);
}

// ncurses keeps its own handler for the new size; the pipe wakes the idle wait.
static void OnResizeSignal(int sig) {
  int saved_errno = errno;
  if (resize_pipe[1] >= 0) (void)!write(resize_pipe[1], "w", 1);
  if (previous_winch.sa_handler != SIG_DFL && previous_winch.sa_handler != SIG_IGN &&
      !(previous_winch.sa_flags & SA_SIGINFO)) {
    previous_winch.sa_handler(sig);
  }
  errno = saved_errno;
}

// Taken before ncurses puts its own handlers in, which would end the program with exit(1)
// from inside the handler and hide the signal.
static void SaveSignalHandlers() {
  for (int sig : kFatalSignals) sigaction(sig, nullptr, &previous[sig]);
  for (int sig : kLeaveSignals) sigaction(sig, nullptr, &previous[sig]);
}

static void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : kFatalSignals) sigaction(sig, &action, nullptr);
  action.sa_handler = OnLeaveSignal;
  action.sa_flags = SA_RESTART;
  for (int sig : kLeaveSignals) {
    if (previous[sig].sa_handler == SIG_IGN) continue;  // nohup and friends keep their choice
    sigaction(sig, &action, nullptr);
  }
  if (pipe2(resize_pipe, O_NONBLOCK | O_CLOEXEC) != 0) resize_pipe[0] = resize_pipe[1] = -1;
  struct sigaction winch {};
  winch.sa_handler = OnResizeSignal;
  winch.sa_flags = SA_RESTART;
  sigemptyset(&winch.sa_mask);
  sigaction(SIGWINCH, &winch, &previous_winch);
  // A file grown past the size limit: the write fails and is reported like a full disk, where
  // the signal would end the program with the terminal left raw.
  signal(SIGXFSZ, SIG_IGN);
}

static void SetUpTerminal() {
  raw();  // Ctrl+C and Ctrl+S are keys, as on a PC keyboard: a race never ends by accident
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(25);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
}

void StartConsole() {
  if (active) return;
  if (screen != nullptr) {  // taken again after StopConsole
    reset_prog_mode();
    active = 1;
    term::ForceRedraw();
    PresentScreen();
    return;
  }
  UseUtf8Locale();
  have_saved_tty = tcgetattr(STDIN_FILENO, &saved_tty) == 0;
  SaveSignalHandlers();
  screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    std::fprintf(stderr, "karvelon: the terminal (TERM=%s) cannot be used\n",
                 std::getenv("TERM") ? std::getenv("TERM") : "");
    std::exit(1);
  }
  SetUpTerminal();
  term::SetUpColours();
  term::SetUpKeys();
  BuildRestoreSequence();
  static bool exit_hook = false;
  if (!exit_hook) exit_hook = std::atexit(CleanupAtExit) == 0;
  InstallSignalHandlers();
  active = 1;
  term::ForceRedraw();
  PresentScreen();
}

void StopConsole() {
  Cleanup(false);
}

}  // namespace platform
