// The parallel printer ports LPT1-LPT3, each bound to a CUPS queue or to a file. The
// program prints code page 437 lines; they leave as UTF-8.
#pragma once

#include <string_view>

namespace platform {

constexpr int kPrinterPorts = 3;

// A target with a folder part, or the name of a file that exists, is a file; any other name
// is a CUPS queue, looked up when a job starts. Empty leaves LPT1 on the system's default CUPS
// destination (what it is bound to at start) and unbinds LPT2 and LPT3.
void BindPrinter(int port, std::string_view target);

// Starts a job on LPTn; false when the port is unbound, LPT1 finds no default destination,
// a named queue cannot be reached, or a file target cannot be opened. One job at a time: opening
// another ends the one before.
bool OpenPrinter(int port);
// One line and its line end; false on a write error or with no job open.
bool PrintLine(std::string_view cp437);
// Ends the page.
bool PrintFormFeed();
// Ends the job: a file is closed (output is appended), a queue receives the job as UTF-8
// text; false when the file cannot be closed or the queue refuses the job.
bool ClosePrinter();
// Ends the job without printing what a queue has not received yet (a stopped printout);
// a file keeps what was written to it.
void AbandonPrinter();

}  // namespace platform
