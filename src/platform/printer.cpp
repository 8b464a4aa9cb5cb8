#include "platform/printer.h"

#include <cups/cups.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/cp437.h"

namespace platform {

namespace {

struct Binding {
  std::string target;
  bool queue = false;
};

struct Job {
  bool open = false;
  std::FILE* file = nullptr;  // a file target
  std::string queue;          // a CUPS target: the job collects here and goes on close
  std::string data;
};

std::array<Binding, kPrinterPorts + 1> bindings;
Job job;

bool IsQueue(const std::string& target) {
  if (target.find('/') != std::string::npos) return false;
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, target.c_str(), nullptr);
  if (dest == nullptr) return false;
  cupsFreeDests(1, dest);
  return true;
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
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, job.queue.c_str(), id, "KARVELON", CUPS_FORMAT_TEXT,
                        1) != HTTP_STATUS_CONTINUE) {
    return false;
  }
  bool ok = cupsWriteRequestData(CUPS_HTTP_DEFAULT, job.data.data(), job.data.size()) ==
            HTTP_STATUS_CONTINUE;
  return cupsFinishDocument(CUPS_HTTP_DEFAULT, job.queue.c_str()) == IPP_STATUS_OK && ok;
}

}  // namespace

void BindPrinter(int port, std::string_view target) {
  if (port < 1 || port > kPrinterPorts) return;
  bindings[port].target = std::string(target);
  bindings[port].queue = !target.empty() && IsQueue(bindings[port].target);
}

bool OpenPrinter(int port) {
  if (job.open) ClosePrinter();
  if (port < 1 || port > kPrinterPorts || bindings[port].target.empty()) return false;
  job = Job{};
  if (bindings[port].queue) {
    job.queue = bindings[port].target;
  } else {
    job.file = std::fopen(bindings[port].target.c_str(), "ab");
    if (job.file == nullptr) return false;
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

}  // namespace platform
