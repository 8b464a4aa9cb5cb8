/*
 * Reads the command line into the global options, and holds the version and usage texts.
 * ParseOptions walks the arguments from the second one, splitting each at its first '=' into a
 * name and an optional value. It returns at once for --help or --version. --simulate, --sound,
 * --voice and --web have their own rules, and the remaining value options go through ValueSlot.
 * Such a value may follow after '=' or as the next argument. The first bad argument ends parsing
 * with kError and a message in error, while options set earlier stay set.
 */
#include "app/options.h"
#include "app/globals.h"

#include <string_view>

#include "karvelon-version.h"
#include "race/voice-calls.h"

namespace app {

// The version macros are joined by string-literal concatenation at compile time.
const char* const kVersionText = "KARVELON " KARVELON_VERSION " (" KARVELON_VERSION_DATE ")";

const char* const kUsage =
    "Usage: karvelon [--dir DIR] [--com1 DEVICE] [--com2 DEVICE] [--simulate[=OPTIONS]]\n"
    "                [--lpt1 TARGET] [--lpt2 TARGET] [--lpt3 TARGET]\n"
    "                [--sound=auto|card|bell|off] [--voice[=KINDS]] [--web[=ADDRESS:PORT]]\n"
    "                [--help] [--version]\n"
    "\n"
    "  --dir DIR            data folder (default: the current directory)\n"
    "  --com1 DEVICE        serial device of COM1, e.g. /dev/ttyUSB0\n"
    "  --com2 DEVICE        serial device of COM2\n"
    "  --simulate[=OPTIONS] simulated lap-counter interface on COM1\n"
    "  --lpt1 TARGET        printer LPT1: a CUPS queue, or a file (a path with '/' or an\n"
    "                       existing file); likewise --lpt2, --lpt3\n"
    "  --sound=MODE         tones: auto (the sound card, else the terminal bell), card,\n"
    "                       bell or off (default: auto)\n"
    "  --voice[=KINDS]      spoken race calls through the sound card, in the settings'\n"
    "                       language; KINDS a comma list of best, record, leader, togo,\n"
    "                       false, call, end, next (default: all)\n"
    "  --web[=ADDRESS:PORT] live race page for browsers on the network (default: all\n"
    "                       addresses, port 8080; e.g. --web 127.0.0.1:8080)\n"
    "  --help               this text\n"
    "  --version            the program's version\n";

// The options that take a value, and where it goes.
static std::string* ValueSlot(std::string_view name) {
  if (name == "--dir") return &options.dir;
  if (name == "--com1") return &options.com1;
  if (name == "--com2") return &options.com2;
  // Only lpt entries 1 to 3 are ever set here; entry 0 is left alone.
  if (name == "--lpt1") return &options.lpt[1];
  if (name == "--lpt2") return &options.lpt[2];
  if (name == "--lpt3") return &options.lpt[3];
  return nullptr;
}

ParseResult ParseOptions(int argc, const char* const* argv, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Worked example: "--dir=/x" gives name "--dir" and value "/x"; for "--dir", find returns
    // npos, so name is the whole argument and has_value is false.
    std::string_view name = arg.substr(0, arg.find('='));
    bool has_value = name.size() < arg.size();
    std::string_view value = has_value ? arg.substr(name.size() + 1) : std::string_view();
    // These two are compared against the whole argument, so "--help=x" falls through to the
    // unknown-option error.
    if (arg == "--help") return ParseResult::kHelp;
    if (arg == "--version") return ParseResult::kVersion;
    // The next argument is never taken here, so a plain "--simulate" leaves simulate_options
    // empty.
    if (name == "--simulate") {
      options.simulate = true;
      options.simulate_options = std::string(value);
      continue;
    }
    if (name == "--sound") {
      // The next argument is taken even if it begins with '-'. With neither form, the empty value
      // goes to ParseSoundMode.
      if (!has_value && i + 1 < argc) value = argv[++i];
      if (!platform::ParseSoundMode(value, options.sound)) {
        error = "option --sound takes auto, card, bell or off";
        return ParseResult::kError;
      }
      continue;
    }
    if (name == "--voice") {
      // All kinds are set first, so a plain "--voice" enables all of them; it never takes the next
      // argument.
      options.voice = race::kAllVoiceKinds;
      if (has_value && !race::ParseVoiceKinds(value, options.voice, error)) {
        error = "option --voice: " + error;
        return ParseResult::kError;
      }
      continue;
    }
    if (name == "--web") {
      options.web = true;
      // The address may also follow as the next argument: "--web 127.0.0.1:8080".
      if (!has_value && i + 1 < argc && argv[i + 1][0] != '-') value = argv[++i];
      // Without any address, web_address is left empty.
      options.web_address = std::string(value);
      continue;
    }
    std::string* slot = ValueSlot(name);
    if (slot == nullptr) {
      error = "unknown option: " + std::string(arg);
      return ParseResult::kError;
    }
    // The next argument is taken as the value even if it begins with '-', so "--dir --com1" sets
    // dir to "--com1".
    if (!has_value) {
      if (i + 1 >= argc) {
        error = "option " + std::string(name) + " needs a value";
        return ParseResult::kError;
      }
      value = argv[++i];
    }
    // "--dir=" gives an empty value and fails with the same message as a missing one.
    if (value.empty()) {
      error = "option " + std::string(name) + " needs a value";
      return ParseResult::kError;
    }
    *slot = std::string(value);
  }
  // A repeated option is not rejected; its last value wins.
  return ParseResult::kRun;
}

}  // namespace app
