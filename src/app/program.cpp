#include "app/program.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/globals.h"
#include "app/options.h"
#include "app/start-up.h"
#include "app/wiring.h"
#include "link/serial-device.h"
#include "link/serial-port.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/sound.h"
#include "race/globals.h"
#include "race/voice-calls.h"
#include "sim/sim.h"
#include "ui/globals.h"
#include "ui/screen.h"
#include "web/web.h"

namespace app {

// The devices behind COM1 and COM2: the ones named, or those found on this machine; the
// simulated interface takes COM1 when asked for. The printers go where the options say.
static void BindDevices() {
  lnk::BindSerialDevices(options.com1, options.com2);
  if (options.simulate) lnk::BindPort(1, &sim::kSimulatedDevice, options.simulate_options);
  for (int port = 1; port <= kPrinterPorts; ++port) platform::BindPrinter(port, options.lpt[port]);
}

// What the command line names must be there before the screen is taken over.
static bool CheckOptions(std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(options.dir, ec)) {
    error = "data folder not found: " + options.dir;
    return false;
  }
  sim::Options sim_options;
  if (options.simulate && !sim::ParseOptions(options.simulate_options, sim_options, error)) {
    error = "--simulate: " + error;
    return false;
  }
  web::Address address;
  if (options.web && !web::ParseAddress(options.web_address, address, error)) {
    error = "--web: " + error;
    return false;
  }
  return true;
}

// The words of the calls are read once, before the screen is taken over: a table that
// cannot be read is told on the command line.
static bool StartVoice(std::string& error) {
  race::VoiceKinds = options.voice;
  if (options.voice == 0) return true;
  if (!race::LoadCallTexts(platform::InstalledDataPath("calls.txt"), error)) {
    error = "--voice: " + error;
    return false;
  }
  return true;
}

// The live page listens before the screen is taken over, so that an address that cannot be
// had is told on the command line. The race loop feeds it through its hook.
static bool StartWeb(std::string& error) {
  if (!options.web) return true;
  web::Address address;
  web::ParseAddress(options.web_address, address, error);
  if (!web::StartServer(address, error)) {
    error = "--web: " + error;
    return false;
  }
  std::string shown = web::PageAddress();  // "http://HOST:PORT/"
  ui::StandingNote = "Web " + shown.substr(7, shown.size() - 8);
  WireWebPage();
  return true;
}

int RunProgram(int argc, char** argv) {
  std::string error;
  switch (ParseOptions(argc, argv, error)) {
    case ParseResult::kHelp:
      std::fputs(kUsage, stdout);
      return 0;
    case ParseResult::kVersion:
      std::puts(kVersionText);
      return 0;
    case ParseResult::kError:
      std::fprintf(stderr, "karvelon: %s\n%s", error.c_str(), kUsage);
      return 2;
    case ParseResult::kRun:
      break;
  }
  if (!CheckOptions(error)) {
    std::fprintf(stderr, "karvelon: %s\n", error.c_str());
    return 2;
  }
  if (!StartVoice(error)) {
    std::fprintf(stderr, "karvelon: %s\n", error.c_str());
    return 2;
  }
  platform::SetDataDir(options.dir);
  BindDevices();
  InstallShutdown();  // from here on every exit stops the threads below
  // Before the screen: ALSA may talk while it opens.
  platform::StartSound(options.sound, "default", options.voice != 0);
  if (!StartWeb(error)) {
    platform::StopSound();
    std::fprintf(stderr, "karvelon: %s\n", error.c_str());
    return 2;
  }
  platform::StartConsole();
  StartUp();
  web::FollowRace();  // the page has the lanes before the first race
  MainLoop();
  Shutdown();
  return 0;
}

}  // namespace app
