// The search for the interface on COM1 and COM2, in a box over the current screen.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/globals.h"
#include "core/race-clock.h"
#include "core/race-state.h"
#include "link/lap-counter-link.h"
#include "link/serial-device.h"
#include "link/serial-port.h"
#include "platform/console.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace lnk {

namespace {

constexpr int kResetTries = 6;
// How long one reset waits for the interface's first ";". The interface answers within
// a few character times at 9600 baud; this leaves room for a busy bridge or adapter.
constexpr int kReplyWaitMs = 150;
// A line that keeps sending without a ";" is no interface either.
constexpr int kMaxBytesPerTry = 4096;

void BoxLine(int line, std::string_view text) {
  ui::WriteAt(1, line, ui::CentreText(text, 58));
}

bool AwaitSemicolon() {
  int64_t deadline = platform::MonotonicMs() + kReplyWaitMs;
  int taken = 0;
  for (;;) {
    char c = ReadLinkChar();
    if (c == ';') return true;
    if (c != 0 && ++taken < kMaxBytesPerTry) continue;
    int64_t left = deadline - platform::MonotonicMs();
    if (left <= 0 || taken >= kMaxBytesPerTry) return false;
    platform::Idle(static_cast<int>(left));
  }
}

bool TryPort(int port) {
  if (PortOpen(port)) ClosePort(port);  // its device went away after an earlier search
  SetLineParameters(port, 9600, 0, 8, 1);
  OpenPort(port, 100, 0);
  core::Race.ComPort = static_cast<uint8_t>(port);
  if (!PortDeviceLost(port)) {
    for (int attempt = 0; attempt < kResetTries; ++attempt) {
      SendReset(port);
      if (AwaitSemicolon()) return true;
    }
  }
  ClosePort(port);
  core::Race.ComPort = 0;
  return false;
}

// Two whole-second changes of the clock, parsing what the interface sends meanwhile.
void WaitTwoSeconds() {
  for (int ticks = 0; ticks < 2;) {
    core::TickClock();
    if (core::Clock.SecondTick) ++ticks;
    PollReply(false);
    double fraction = core::Clock.ClockNow - std::floor(core::Clock.ClockNow);
    platform::Idle(std::max(1, static_cast<int>((1.0 - fraction) * 1000)));
  }
}

}  // namespace

void FindInterface() {
  ui::WindowState window = ui::SaveWindowState();
  int fg = ui::CurrentFg(), bg = ui::CurrentBg();
  ui::PushScreen();
  const settings::ColourSetting& menu = settings::settings.ColourL;
  ui::OpenBox(10, 10, 70, 16, menu.fg, menu.bg, "");
  BoxLine(1, "SUCHE DATENVERBINDUNG");
  core::Race.LinkUp = false;
  for (int port = 1; port <= kPorts && !core::Race.LinkUp; ++port) {
    BoxLine(2, "COM " + ui::PadLeft(std::to_string(port), 2));
    platform::PresentScreen();
    core::Race.LinkUp = TryPort(port);
  }
  if (core::Race.LinkUp) {
    BoxLine(4, "gefunden");
    WaitTwoSeconds();
  } else {
    BoxLine(4, "Spannungsversorgung? - Datenkabel? - Taste");
    BoxLine(2, "KEINE VERBINDUNG");
    ui::ReadMappedKey();
  }
  ui::PopScreen();
  ui::RestoreWindowState(window);
  ui::SetColours(fg, bg, false);
}

}  // namespace lnk
