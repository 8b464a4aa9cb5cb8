#include "platform/printer.h"

#include <cups/cups.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/cp437.h"

namespace platform {

namespace {

enum class Kind { kUnbound, kDefaultQueue, kNamed };

struct Binding {
  std::string target;
  Kind kind = Kind::kUnbound;
};

struct Job {
  bool open = false;
  std::FILE* file = nullptr;  // a file target
  std::string queue;          // a CUPS target: the job collects here and goes on close
  std::string data;
};

// LPT1 starts on the default destination, as a DOS printer port starts on its printer.
std::array<Binding, kPrinterPorts + 1> bindings{Binding{}, Binding{"", Kind::kDefaultQueue}};
Job job;

constexpr const char* kUtf8Text = "text/plain;charset=utf-8";

constexpr int kConnectMs = 3000;

// A named target is a file when it has a folder part or names a file that is there; any other
// name is a queue, looked up for every job, so that a CUPS started after the program is found
// and a queue that cannot be reached never turns into a file.
bool IsFileTarget(const std::string& target) {
  struct stat st {};
  return target.find('/') != std::string::npos || stat(target.c_str(), &st) == 0;
}

bool QueueReachable(const std::string& name) {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kConnectMs, nullptr);
  if (http == nullptr) return false;
  cups_dest_t* dest = cupsGetNamedDest(http, name.c_str(), nullptr);
  if (dest != nullptr) cupsFreeDests(1, dest);
  httpClose(http);
  return dest != nullptr;
}

// The default destination is looked up for every job: the club may set up its printer while
// the program runs.
std::string DefaultQueue() {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (dest == nullptr) return "";
  std::string name = dest->name;
  cupsFreeDests(1, dest);
  return name;
}

bool Send(std::string_view bytes) {
  if (!job.open) return false;
  if (job.file == nullptr) {
    job.data.append(bytes);
    return true;
  }
  return std::fwrite(bytes.data(), 1, bytes.size(), job.file) == bytes.size();
}

bool SubmitToQueue() {
  int id = cupsCreateJob(CUPS_HTTP_DEFAULT, job.queue.c_str(), "KARVELON", 0, nullptr);
  if (id == 0) return false;
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, job.queue.c_str(), id, "KARVELON", kUtf8Text, 1) !=
      HTTP_STATUS_CONTINUE) {
    cupsCancelJob2(CUPS_HTTP_DEFAULT, job.queue.c_str(), id, 0);
    return false;
  }
  bool ok = cupsWriteRequestData(CUPS_HTTP_DEFAULT, job.data.data(), job.data.size()) ==
            HTTP_STATUS_CONTINUE;
  return cupsFinishDocument(CUPS_HTTP_DEFAULT, job.queue.c_str()) == IPP_STATUS_OK && ok;
}

}  // namespace

void BindPrinter(int port, std::string_view target) {
  if (port < 1 || port > kPrinterPorts) return;
  Binding& b = bindings[port];
  b.target = std::string(target);
  if (target.empty()) {
    b.kind = port == 1 ? Kind::kDefaultQueue : Kind::kUnbound;
  } else {
    b.kind = Kind::kNamed;
  }
}

bool OpenPrinter(int port) {
  if (job.open) ClosePrinter();
  if (port < 1 || port > kPrinterPorts) return false;
  const Binding& b = bindings[port];
  job = Job{};
  switch (b.kind) {
    case Kind::kUnbound:
      return false;
    case Kind::kDefaultQueue:
      job.queue = DefaultQueue();
      if (job.queue.empty()) return false;
      break;
    case Kind::kNamed:
      if (IsFileTarget(b.target)) {
        job.file = std::fopen(b.target.c_str(), "ab");
        if (job.file == nullptr) return false;
      } else {
        if (!QueueReachable(b.target)) return false;
        job.queue = b.target;
      }
      break;
  }
  job.open = true;
  return true;
}

bool PrintLine(std::string_view cp437) {
  return Send(Cp437ToUtf8(cp437) + "\n");
}

bool PrintFormFeed() {
  return Send("\f");
}

bool ClosePrinter() {
  if (!job.open) return false;
  bool ok = true;
  if (job.file != nullptr) {
    ok = std::fclose(job.file) == 0;
  } else {
    ok = SubmitToQueue();
  }
  job = Job{};
  return ok;
}

void AbandonPrinter() {
  if (job.file != nullptr) std::fclose(job.file);
  job = Job{};
}

}  // namespace platform
