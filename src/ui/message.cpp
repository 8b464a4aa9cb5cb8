// The numbered message box at the bottom of the screen and its hint line.
#include <string>

#include "platform/console.h"
#include "ui/globals.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace ui {

namespace {

struct MessageText {
  int code;
  int before;  // text number before the caller's text, -1 for none
  bool with_text;
  int after;  // text number after the caller's text, -1 for none
};

// Codes below 100: messages that wait for a key.
constexpr MessageText kWaiting[] = {
    {4, kTextMsgCommonEnd, false, -1},
    {5, kTextMsgPrinterError, false, -1},
    {6, kTextMsg6, false, -1},
    {7, kTextMsgLimitKindReplaced, false, -1},
    {8, kTextMsgFileError, true, kTextMsgCommonEnd},
    {10, kTextMsgMaximumReached, false, -1},
    {11, kTextMsgFalseStart, true, kTextMsgCommonEnd},
    {12, kTextMsgCannotDelete, false, -1},
    {13, kTextMsgDataFileEmpty, false, -1},
    {14, kTextMsgDriverEntered, false, -1},
    {18, kTextMsgNoDrivers, false, -1},
    {20, kTextMsgSaveUnder, true, kTextMsgYesNo},
    {21, kTextMsgTrackNotFound, false, -1},
    {23, kTextMsgFileErrorNoName, false, -1},
    {26, kTextMsgFileExists, false, -1},
    {35, kTextMsg35, false, -1},
    {44, kTextMsgGroupLetter, false, -1},
    {45, kTextMsg45, false, -1},
    {46, kTextMsgResultDirectory, false, -1},
    {47, kTextMsg47, false, -1},
    {48, kTextMsgGroupSizeFixed, false, -1},
    {49, kTextMsg49, false, -1},
    {50, kTextMsg50, false, -1},
};

// Codes 200-299: status messages.
constexpr MessageText kStatus[] = {
    {200, kTextMsgTrackCallKeyboard, false, -1}, {201, kTextMsgTrackCallTrack, false, -1},
    {202, kTextMsgRaceOver, false, -1},          {203, kTextMsgWritingList, false, -1},
    {204, kTextMsgEnterFileName, false, -1},     {205, kTextMsgPrinting, false, -1},
    {206, kTextMsgFalseStartPenalty, true, -1},  {208, kTextMsg208, true, -1},
};

template <size_t N>
std::string Compose(const MessageText (&table)[N], int code, std::string_view text) {
  for (const MessageText& m : table) {
    if (m.code != code) continue;
    std::string out = m.before >= 0 ? Text(m.before) : std::string();
    if (m.with_text) out += text;
    if (m.after >= 0) out += Text(m.after);
    return out;
  }
  return {};
}

std::string WaitingMessage(int code, std::string_view text) {
  if (code == 3) return "  " + std::string(text) + Text(kTextMsgFileMissing);
  return Compose(kWaiting, code, text);
}

std::string StatusMessage(int code, std::string_view text) {
  if (code == 207)
    return Text(kTextMsgFalseStart) + std::string(text) + "  -  " + Text(kTextKeyHint);
  return Compose(kStatus, code, text);
}

// A line longer than the window would wrap and scroll its start away.
void WriteLine(int row, const std::string& line) {
  WriteAt(1, row, std::string_view(line).substr(0, WindowWidth()));
}

void OpenMessageArea(bool on_bottom_line, int background, int foreground) {
  if (on_bottom_line) {
    FullScreen();
    SetWindow(1, 25, 79, 25);
    MessageOnBottomLine = true;
  } else {
    OpenBox(2, 23, 78, 25, foreground, background, Text(kTextMessageTitle));
  }
  SetColours(foreground, background, true);
}

void ShowInformation(int code) {
  if (code == 101) {
    for (int i = 0; i < 3; ++i) WriteLine(1 + i, Text(kTextInfo101Line1 + i));
    WriteLine(4, " ");
  } else if (code == 102) {
    for (int i = 0; i < 4; ++i) WriteLine(1 + i, Text(kTextStoredEventLine1 + i));
  }
}

// An extended key also leaves its scan code queued; it is taken here so that it does not
// arrive later as a key of its own.
char ReadAnswer() {
  uint8_t ch = platform::ReadKeyChar();
  if (ch == 0) {
    platform::ReadKeyChar();
    return 0;
  }
  if (ch >= 'a' && ch <= 'z') ch = static_cast<uint8_t>(ch - 'a' + 'A');
  return static_cast<char>(ch);
}

}  // namespace

void OpenBox(int x1, int y1, int x2, int y2, int fg, int bg, std::string_view title) {
  FullScreen();
  SetColours(fg, bg, false);
  DrawFrame(x1, y1, x2, y2, kFrameSingle, false, title, "");
  SetWindow(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  platform::ClearWindow();
}

char ShowMessage(int code, std::string_view text, int background, int foreground) {
  MessageOnBottomLine = false;
  bool six_lanes = palette.lanes_in_use == 6;
  if (code < 100) {
    OpenMessageArea(code == 4 && six_lanes, background, foreground);
    WriteLine(1, WaitingMessage(code, text));
    return ReadAnswer();
  }
  if (code < 200) {
    OpenBox(10, 4, 70, 9, foreground, background, "");
    ShowInformation(code);
  } else {
    OpenMessageArea(code >= 200 && code <= 202 && six_lanes, background, foreground);
    bool blink = code == 203 || code == 205;
    if (blink) BlinkOn();
    WriteLine(1, StatusMessage(code, text));
    if (blink) BlinkOff();
  }
  return '0';
}

void ClearMessage() {
  FullScreen();
  SetColours(palette.page.fg, palette.page.bg, false);
  if (!MessageOnBottomLine) {
    const std::string blanks(77, ' ');
    WriteAt(2, 23, blanks);
    WriteAt(2, 24, blanks);
  }
  BottomLineHint();
}

void BottomLineHint() {
  StatusNote(Text(kTextBottomLineHint));
}

void StatusNote(std::string_view text) {
  WindowState state = SaveWindowState();
  FullScreen();
  InverseOn();
  WriteAt(1, 25, PadRight("  " + std::string(text), 79));
  InverseOff();
  RestoreWindowState(state);
}

}  // namespace ui
