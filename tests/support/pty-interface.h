// A lap-counter interface on the master side of a pseudo-terminal, for the program to find
// through its serial device: a club interface that answers "RESET;" (from the n-th one on),
// "GI;" and "H1;".
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class PtyInterface {
 public:
  explicit PtyInterface(int lanes, int answer_from_reset = 1)
      : lanes_(lanes), answer_from_(answer_from_reset) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    name_ = ptsname(master_);
    start_ = std::chrono::steady_clock::now();
    thread_ = std::thread([this] { Run(); });
  }
  ~PtyInterface() { Stop(); }
  // The interface goes away: its side of the line closes.
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (master_ >= 0) close(master_);
    master_ = -1;
  }
  const std::string& name() const { return name_; }
  int resets() const { return resets_; }
  // Everything the program sent so far.
  std::string heard() {
    std::lock_guard<std::mutex> lock(mutex_);
    return heard_;
  }

 private:
  void Run() {
    std::string pending;
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 5) <= 0) continue;
      char buf[64];
      ssize_t n = (p.revents & POLLIN) ? read(master_, buf, sizeof buf) : -1;
      if (n <= 0) {
        usleep(2000);  // no slave side open (yet, or any more)
        continue;
      }
      pending.append(buf, static_cast<size_t>(n));
      {
        std::lock_guard<std::mutex> lock(mutex_);
        heard_.append(buf, static_cast<size_t>(n));
      }
      for (size_t end; (end = pending.find(';')) != std::string::npos;) {
        Answer(pending.substr(0, end));
        pending.erase(0, end + 1);
      }
    }
  }
  void Answer(const std::string& command) {
    if (command == "RESET" && ++resets_ >= answer_from_) Send("C0;");
    if (command == "GI") Send("B00" + std::to_string(lanes_) + "C0X0;");
    if (command == "H1") {
      auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - start_)
                    .count();
      char reply[32];
      std::snprintf(reply, sizeof reply, "H0%lX;", static_cast<unsigned long>(1000 + ms));
      Send(reply);
    }
  }
  void Send(const std::string& reply) {
    if (write(master_, reply.data(), reply.size()) < 0) return;
  }

  int lanes_;
  int answer_from_;
  int master_ = -1;
  std::string name_;
  std::chrono::steady_clock::time_point start_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> resets_{0};
  std::mutex mutex_;
  std::string heard_;
};

}  // namespace testsupport
