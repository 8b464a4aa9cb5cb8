// The command line: the bindings of this machine's devices and the data folder. Everything
// else the program keeps in its settings file.
#pragma once

#include <array>
#include <string>

#include "platform/sound.h"

namespace app {

constexpr int kPrinterPorts = 3;  // LPT1-LPT3

struct Options {
  std::string dir;   // data folder
  std::string com1;  // serial device for COM1; empty: none given
  std::string com2;
  bool simulate;                                   // the simulated interface on COM1
  std::string simulate_options;                    // as given after "--simulate="
  std::array<std::string, kPrinterPorts + 1> lpt;  // [1] ... [3]: CUPS queue or file
  platform::SoundMode sound;                       // where the tones go
  unsigned voice;                                  // kinds of spoken calls (race::VoiceKind bits)
  bool web;                                        // the live race page
  std::string web_address;                         // as given; empty: all addresses, 8080
};

enum class ParseResult { kRun, kHelp, kVersion, kError };

// Fills options from the arguments; on kError, error holds the message for the user.
ParseResult ParseOptions(int argc, const char* const* argv, std::string& error);

extern const char* const kUsage;
extern const char* const kVersionText;

}  // namespace app
