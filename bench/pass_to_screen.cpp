// From a pass written on the interface line to the first output on the terminal, measured on
// the real binary end to end, and on a trivial peer that does the same input and output.
//
//   bench_pass_to_screen latency PROGRAM [PASSES]  race by laps, 4 lanes, a pass every 1.1-1.5 s
//   bench_pass_to_screen peer PEER [PASSES]        the floor: PEER echoes the line to its terminal
//   bench_pass_to_screen rate PROGRAM [SECONDS]    8 lanes at line rate in tmux: CPU, passes lost
//   bench_pass_to_screen idle PROGRAM [SECONDS [OPTIONS...]]  CPU and wake-ups in the menu,
//                                                  then in a race without passes
//   bench_pass_to_screen voice PROGRAM [PASSES]    latency with --sound=card, --voice off and on,
//                                                  ALSA's default a stuck device, then a file
//
// The program runs on a pseudo-terminal of its own (TERM=screen, 80 x 25), the interface is a
// second pseudo-terminal that this harness answers as a club interface does. Before each pass
// the terminal has been quiet for 40 ms, so the first output after it is the pass's repaint.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "drivers/track-file.h"
#include "platform/files.h"
#include "settings/globals.h"
#include "settings/settings.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

struct Pty {
  int master = -1;
  std::string slave;
};

Pty OpenPty() {
  Pty p;
  p.master = posix_openpt(O_RDWR | O_NOCTTY);
  if (p.master < 0 || grantpt(p.master) != 0 || unlockpt(p.master) != 0) {
    std::perror("pty");
    std::exit(1);
  }
  p.slave = ptsname(p.master);
  return p;
}

// The club interface: answers RESET, GI and H1; its clock counts milliseconds from 1000.
struct Interface {
  Pty pty;
  int lanes = 4;
  Clock::time_point start = Clock::now();
  std::string pending;

  uint32_t ClockMs() const { return 1000 + static_cast<uint32_t>(MsSince(start)); }
  void Send(const std::string& s) const {
    if (write(pty.master, s.data(), s.size()) < 0) return;
  }
  void Take(const char* data, ssize_t n) {
    pending.append(data, static_cast<size_t>(n));
    for (size_t end; (end = pending.find(';')) != std::string::npos;) {
      std::string command = pending.substr(0, end);
      pending.erase(0, end + 1);
      char reply[40];
      if (command == "RESET") Send("C0;");
      if (command == "GI") Send("B00" + std::to_string(lanes) + "C0X0;");
      if (command == "H1") {
        std::snprintf(reply, sizeof reply, "H0%X;", ClockMs());
        Send(reply);
      }
    }
  }
  void Pass(int lane) const {
    char reply[40];
    std::snprintf(reply, sizeof reply, "S%d%X;", lane, ClockMs());
    Send(reply);
  }
};

Interface iface;
int term_master = -1;
pid_t child = -1;
Clock::time_point last_output = Clock::now();

void Drain(int fd, bool is_term) {
  char buffer[4096];
  ssize_t n = read(fd, buffer, sizeof buffer);
  if (n <= 0) return;
  if (is_term) {
    last_output = Clock::now();
    static FILE* log = std::getenv("E2E_LOG") ? std::fopen(std::getenv("E2E_LOG"), "w") : nullptr;
    if (log) std::fwrite(buffer, 1, static_cast<size_t>(n), log), std::fflush(log);
  } else {
    iface.Take(buffer, n);
  }
}

// Serves both lines for ms milliseconds.
void Pump(double ms) {
  auto until = Clock::now() + std::chrono::microseconds(static_cast<int64_t>(ms * 1000));
  for (;;) {
    double left = std::chrono::duration<double, std::milli>(until - Clock::now()).count();
    if (left <= 0) return;
    std::vector<pollfd> fds{{iface.pty.master, POLLIN, 0}};
    if (term_master >= 0) fds.push_back({term_master, POLLIN, 0});
    if (poll(fds.data(), fds.size(), static_cast<int>(left) + 1) <= 0) continue;
    if (fds[0].revents & POLLIN) Drain(iface.pty.master, false);
    if (fds.size() > 1 && (fds[1].revents & POLLIN)) Drain(term_master, true);
  }
}

void WaitQuiet(double ms) {
  while (MsSince(last_output) < ms) Pump(ms - MsSince(last_output) + 0.1);
}

std::string home;  // HOME of the program: its .asoundrc says what ALSA's default is

// Starts argv on a terminal of its own, 80 x 25, TERM=screen.
void StartOnTerminal(std::vector<std::string> argv) {
  Pty term = OpenPty();
  winsize size{25, 80, 0, 0};
  ioctl(term.master, TIOCSWINSZ, &size);
  term_master = term.master;
  child = fork();
  if (child == 0) {
    setsid();
    int fd = open(term.slave.c_str(), O_RDWR);
    dup2(fd, 0);
    dup2(fd, 1);
    dup2(fd, 2);
    setenv("TERM", "screen", 1);
    setenv("LANG", "C.UTF-8", 1);
    if (!home.empty()) setenv("HOME", home.c_str(), 1);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
}

// A page flushes keys typed ahead of it: each key waits until the last one's repaint is over.
void Key(const std::string& bytes) {
  if (write(term_master, bytes.data(), bytes.size()) < 0) return;
  Pump(300);
  WaitQuiet(500);
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(p * (v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

void Report(const char* what, const std::vector<double>& samples) {
  std::printf("%-8s passes %zu  p50 %.3f ms  p90 %.3f ms  p99 %.3f ms  max %.3f ms\n", what,
              samples.size(), Percentile(samples, 0.5), Percentile(samples, 0.9),
              Percentile(samples, 0.99), *std::max_element(samples.begin(), samples.end()));
}

std::vector<double> MeasurePasses(int passes) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> gap(1100, 1500);
  std::vector<double> samples;
  for (int i = 0; i < passes; ++i) {
    Pump(gap(random) - 40);
    WaitQuiet(40);
    int lane = 1 + i % iface.lanes;
    auto t0 = Clock::now();
    iface.Pass(lane);
    pollfd p{term_master, POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0) {
      std::printf("pass %d: no output within 1 s\n", i + 1);
      continue;
    }
    samples.push_back(MsSince(t0));
    Drain(term_master, true);
  }
  return samples;
}

std::string TempDir() {
  char pattern[] = "/tmp/karvelon-e2e-XXXXXX";
  return mkdtemp(pattern);
}

void Stop() {
  if (child > 0) {
    kill(child, SIGTERM);
    Pump(300);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
}

int Latency(const std::string& program, int passes, bool peer,
            const std::vector<std::string>& extra = {}, const char* label = nullptr) {
  iface.pty = OpenPty();
  std::string dir = TempDir();
  if (peer) {
    StartOnTerminal({program, iface.pty.slave});
    Pump(500);
  } else {
    std::vector<std::string> argv{program,         "--dir",  dir,        "--com1",
                                  iface.pty.slave, "--com2", "/dev/null"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    StartOnTerminal(argv);
    Pump(6000);  // start-up: interface search, the wait after it and the dry run
    WaitQuiet(1000);
    // Races, race by laps, start; then the countdown and the lights.
    Key("\r");
    Key("\x1bOB");
    Key("\r");
    Key("\r");
    Pump(14000);
  }
  std::vector<double> samples = MeasurePasses(passes);
  Stop();
  std::filesystem::remove_all(dir);
  if (samples.empty()) return 1;
  Report(label ? label : peer ? "peer" : "program", samples);
  return 0;
}

// ---- Speech: a race with every call spoken, beside the same race in silence ----

// ALSA's default in a home of its own: a file device that writes into a pipe nobody reads
// (opening it never ends: the stuck card), or into a file (a card that plays).
std::string CardHome(bool stuck) {
  std::string dir = TempDir();
  std::string target = dir + (stuck ? "/stuck.fifo" : "/card.raw");
  if (stuck) mkfifo(target.c_str(), 0600);
  std::ofstream(dir + "/.asoundrc")
      << "pcm.!default { type file slave.pcm \"null\" file \"" << target << "\" format \"raw\" }\n";
  return dir;
}

int Voice(const std::string& program, int passes) {
  int failed = 0;
  for (bool stuck : {true, false}) {
    home = CardHome(stuck);
    // Alternating, so that the machine's load falls on both alike.
    for (int round = 0; round < 2; ++round) {
      failed |= Latency(program, passes, false, {"--sound=card"}, stuck ? "stuck" : "file");
      failed |= Latency(program, passes, false, {"--sound=card", "--voice"},
                        stuck ? "stuck+v" : "file+v");
    }
    std::filesystem::remove_all(home);
  }
  home.clear();
  return failed;
}

// ---- Line rate: 8 lanes, in tmux so the lap counts can be read off the screen ----

void Prepare8Lanes(const std::string& dir) {
  platform::SetDataDir(dir);
  settings::PrepareDataFolder();
  settings::LoadSettings();
  settings::Settings& s = settings::settings;
  s.TrackLaneCount = s.LaneCount = 8;
  for (int lane = 1; lane <= 8; ++lane) s.LaneDriver[lane] = lane;
  s.TimeRaceTime = 5;
  settings::SaveSettings();
  drivers::LoadTrack(s.CurrentTrack);
  drivers::TrackData.MinLapTime = 0.01;  // one car every 70 ms on each lane
  drivers::SaveTrack();
}

std::string Tmux(const std::string& socket, const std::string& args) {
  std::string command = "tmux -L " + socket + " " + args;
  FILE* f = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  for (size_t n; f && (n = fread(buffer, 1, sizeof buffer, f)) > 0;) out.append(buffer, n);
  if (f) pclose(f);
  return out;
}

long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  std::istringstream rest(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

int Rate(const std::string& program, int seconds) {
  iface.pty = OpenPty();
  iface.lanes = 8;
  std::string dir = TempDir();
  Prepare8Lanes(dir);
  std::string socket = "karvelon-rate-" + std::to_string(getpid());
  Tmux(socket, "-f /dev/null new-session -d -x 80 -y 25 'exec " + program + " --dir " + dir +
                   " --com1 " + iface.pty.slave + " --com2 /dev/null'");
  Pump(3000);
  pid_t pid = std::stoi(Tmux(socket, "display -p '#{pane_pid}'"));
  Pump(3000);
  for (const char* key : {"Enter", "Enter", "Enter"}) {
    Tmux(socket, std::string("send-keys ") + key);
    Pump(400);
  }
  Pump(14000);
  // Line rate: 9600 baud carries 960 bytes a second.
  int sent[9] = {};
  long bytes = 0;
  long ticks0 = CpuTicks(pid);
  auto t0 = Clock::now();
  for (int n = 0; MsSince(t0) < seconds * 1000.0; ++n) {
    int lane = 1 + n % 8;
    char reply[40];
    int len = std::snprintf(reply, sizeof reply, "S%d%X;", lane, iface.ClockMs());
    iface.Send(reply);
    ++sent[lane];
    bytes += len;
    double due = bytes * 1000.0 / 960;
    if (due > MsSince(t0)) Pump(due - MsSince(t0));
  }
  double span = MsSince(t0) / 1000;
  long ticks = CpuTicks(pid) - ticks0;
  Pump(1500);
  std::string screen = Tmux(socket, "capture-pane -p");
  Tmux(socket, "kill-server");
  std::filesystem::remove_all(dir);

  int total = 0;
  for (int lane = 1; lane <= 8; ++lane) total += sent[lane];
  std::printf("rate     %d passes in %.1f s (%.0f a second), CPU %.1f %% of a core\n", total, span,
              total / span, 100.0 * ticks / sysconf(_SC_CLK_TCK) / span);
  // The lap counts stand on the row labelled with the laps; each lane's first pass after the
  // start only starts the lane, every pass after it is a lap.
  std::istringstream lines(screen);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find("Runden") == std::string::npos) continue;
    std::string rest = line.substr(line.find("Runden") + 6);
    std::vector<int> shown;
    for (size_t at = rest.find_first_of("0123456789"); at != std::string::npos;) {
      const size_t end = rest.find_first_not_of("0123456789", at);
      shown.push_back(std::stoi(rest.substr(at, end - at)));
      at = end == std::string::npos ? end : rest.find_first_of("0123456789", end);
    }
    if (shown.size() < 8) continue;
    int lost = 0;
    for (int lane = 1; lane <= 8; ++lane) {
      std::printf("  lane %d: sent %d, counted %d laps\n", lane, sent[lane], shown[lane - 1]);
      lost += sent[lane] - 1 - shown[lane - 1];
    }
    std::printf("rate     passes lost: %d\n", lost);
    return lost == 0 ? 0 : 1;
  }
  std::printf("rate     lap counts not found on the screen:\n%s\n", screen.c_str());
  return 1;
}

// What the threads of a process have used and how often they went to sleep: the run time
// in ns (a clock tick is too coarse for a program that waits) and the voluntary context
// switches, one for each wait that blocked.
struct Usage {
  double run_ns = 0;
  long main_waits = 0, all_waits = 0;
};

Usage UsageOf(pid_t pid) {
  Usage u;
  std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
    double ns = 0;
    std::ifstream(task.path() / "schedstat") >> ns;
    u.run_ns += ns;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("voluntary_ctxt_switches:", 0) != 0) continue;
      long n = std::stol(line.substr(line.find(':') + 1));
      u.all_waits += n;
      if (task.path().filename() == std::to_string(pid)) u.main_waits = n;
    }
  }
  return u;
}

// CPU of the program while it waits: in the main menu, then in a race by time that no car
// drives in. Further options go to the program (--web, --sound=card).
int Idle(const std::string& program, int seconds, const std::vector<std::string>& options) {
  iface.pty = OpenPty();
  std::string dir = TempDir();
  std::vector<std::string> argv{program,         "--dir",  dir,        "--com1",
                                iface.pty.slave, "--com2", "/dev/null"};
  argv.insert(argv.end(), options.begin(), options.end());
  StartOnTerminal(argv);
  Pump(6000);
  WaitQuiet(1000);
  auto measure = [&](const char* what) {
    long ticks0 = CpuTicks(child);
    Usage u0 = UsageOf(child);
    auto t0 = Clock::now();
    Pump(seconds * 1000.0);
    double span = MsSince(t0) / 1000;
    Usage u1 = UsageOf(child);
    std::printf(
        "idle     %-5s CPU %.2f %% of a core over %.0f s (ticks); run time %.4f %%; wake-ups "
        "%.1f/s (race thread), %.1f/s (all threads)\n",
        what, 100.0 * (CpuTicks(child) - ticks0) / sysconf(_SC_CLK_TCK) / span, span,
        100.0 * (u1.run_ns - u0.run_ns) / 1e9 / span, (u1.main_waits - u0.main_waits) / span,
        (u1.all_waits - u0.all_waits) / span);
  };
  measure("menu");
  // Races, race by time, start; then the countdown and the lights.
  Key("\r");
  Key("\r");
  Key("\r");
  Pump(14000);
  measure("race");
  Stop();
  std::filesystem::remove_all(dir);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s latency|peer|rate|idle|voice PROGRAM [COUNT]\n", argv[0]);
    return 2;
  }
  std::string mode = argv[1], program = std::filesystem::absolute(argv[2]);
  int count = argc > 3 ? std::atoi(argv[3]) : 0;
  if (mode == "latency") return Latency(program, count ? count : 30, false);
  if (mode == "idle")
    return Idle(program, count ? count : 20, {argv + std::min(argc, 4), argv + argc});
  if (mode == "peer") return Latency(program, count ? count : 30, true);
  if (mode == "rate") return Rate(program, count ? count : 60);
  if (mode == "voice") return Voice(program, count ? count : 30);
  return 2;
}
