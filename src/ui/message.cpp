// The numbered message box at the bottom of the screen and its hint line.
#include <string>

#include "platform/console.h"
#include "ui/globals.h"
#include "ui/message-codes.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace ui {

namespace {

// Compose assembles a message from a row in this order: the text numbered before, then the
// caller's text when with_text is set, then the text numbered after.
struct MessageText {
  int code;
  int before;  // text number before the caller's text, -1 for none
  bool with_text;
  int after;  // text number after the caller's text, -1 for none
};

// Codes below 100: messages that wait for a key.
constexpr MessageText kWaiting[] = {
    {kMsgPressKey, kTextMsgCommonEnd, false, -1},
    {kMsgPrinterError, kTextMsgPrinterError, false, -1},
    {kMsgError, kTextMsg6, false, -1},
    {kMsgLimitKindReplaced, kTextMsgLimitKindReplaced, false, -1},
    {kMsgFileError, kTextMsgFileError, true, kTextMsgCommonEnd},
    {kMsgMaximumReached, kTextMsgMaximumReached, false, -1},
    {kMsgFalseStart, kTextMsgFalseStart, true, kTextMsgCommonEnd},
    {kMsgCannotDelete, kTextMsgCannotDelete, false, -1},
    {kMsgDataFileEmpty, kTextMsgDataFileEmpty, false, -1},
    {kMsgDriverEntered, kTextMsgDriverEntered, false, -1},
    {kMsgNoDrivers, kTextMsgNoDrivers, false, -1},
    {kMsgSaveUnder, kTextMsgSaveUnder, true, kTextMsgYesNo},
    {kMsgTrackNotFound, kTextMsgTrackNotFound, false, -1},
    {kMsgFileErrorNoName, kTextMsgFileErrorNoName, false, -1},
    {kMsgFileExists, kTextMsgFileExists, false, -1},
    {kMsgInvalidEntry, kTextMsg35, false, -1},
    {kMsgGroupLetter, kTextMsgGroupLetter, false, -1},
    {kMsgNotPossible, kTextMsg45, false, -1},
    {kMsgResultDirectory, kTextMsgResultDirectory, false, -1},
    {kMsgOperationNotPossible, kTextMsg47, false, -1},
    {kMsgGroupSizeFixed, kTextMsgGroupSizeFixed, false, -1},
    {kMsgNotAllowed, kTextMsg49, false, -1},
    {kMsgDataMissing, kTextMsg50, false, -1},
};

// Codes 200-299: status messages.
constexpr MessageText kStatus[] = {
    {kMsgTrackCallKeyboard, kTextMsgTrackCallKeyboard, false, -1},
    {kMsgTrackCallTrack, kTextMsgTrackCallTrack, false, -1},
    {kMsgRaceOver, kTextMsgRaceOver, false, -1},
    {kMsgWritingList, kTextMsgWritingList, false, -1},
    {kMsgEnterFileName, kTextMsgEnterFileName, false, -1},
    {kMsgPrinting, kTextMsgPrinting, false, -1},
    {kMsgFalseStartPenalty, kTextMsgFalseStartPenalty, true, -1},
    {kMsgNote, kTextMsg208, true, -1},
};

// Searches the table row by row, and the first row with the code wins. A code with no row yields
// an empty line. For example, kMsgFileError with "A.DAT" gives Text(kTextMsgFileError) + "A.DAT" +
// Text(kTextMsgCommonEnd).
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
  // The file-missing message has no table row because the caller's text comes first, after two
  // blanks.
  if (code == kMsgFileMissing) return "  " + std::string(text) + Text(kTextMsgFileMissing);
  return Compose(kWaiting, code, text);
}

std::string StatusMessage(int code, std::string_view text) {
  // The per-lane false start is built by hand: the false-start text, the lane, a dash and the key
  // hint.
  if (code == kMsgFalseStartLane)
    return Text(kTextMsgFalseStart) + std::string(text) + "  -  " + Text(kTextKeyHint);
  return Compose(kStatus, code, text);
}

// A line longer than the window would wrap and scroll its start away.
void WriteLine(int row, const std::string& line) {
  // The text is clipped to the active window's width, so it has to be called after the message
  // area is opened.
  WriteAt(1, row, std::string_view(line).substr(0, WindowWidth()));
}

// On the bottom line, the area is row 25 of the full screen. MessageOnBottomLine is set so that
// ClearMessage leaves rows 23 and 24 alone. Otherwise a framed box covers rows 23 to 25 and leaves
// a one-line window at row 24, columns 3 to 77.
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
  // The text numbers are consecutive from each first line. Code 101 uses three lines and a blank
  // fourth, code 102 uses four, and any other code from 100 to 199 leaves the box empty.
  if (code == kMsgInformation) {
    for (int i = 0; i < 3; ++i) WriteLine(1 + i, Text(kTextInfo101Line1 + i));
    WriteLine(4, " ");
  } else if (code == kMsgStoredEvent) {
    for (int i = 0; i < 4; ++i) WriteLine(1 + i, Text(kTextStoredEventLine1 + i));
  }
}

// An extended key also leaves its scan code queued; it is taken here so that it does not
// arrive later as a key of its own.
char ReadAnswer() {
  // Lower-case letters come back in upper case, and an extended key comes back as 0.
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
  // The frame is drawn on the full screen, and only then is the window narrowed to the interior
  // and cleared. For example, (10, 4, 70, 9) leaves columns 11 to 69 and rows 5 to 8, the four
  // lines ShowInformation writes.
  FullScreen();
  SetColours(fg, bg, false);
  DrawFrame(x1, y1, x2, y2, kFrameSingle, false, title, "");
  SetWindow(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  platform::ClearWindow();
}

char ShowMessage(int code, std::string_view text, int background, int foreground) {
  // This is cleared first so that only OpenMessageArea's bottom-line path can set it for this
  // message.
  MessageOnBottomLine = false;
  bool six_lanes = palette.lanes_in_use == 6;
  if (code < 100) {
    // Only the press-key message with six lanes in use moves to the bottom line; every other
    // waiting message gets the framed box.
    OpenMessageArea(code == kMsgPressKey && six_lanes, background, foreground);
    WriteLine(1, WaitingMessage(code, text));
    return ReadAnswer();
  }
  // Codes 100 to 199 open a fixed box in mid-screen instead of the bottom area.
  if (code < 200) {
    OpenBox(10, 4, 70, 9, foreground, background, "");
    ShowInformation(code);
  } else {
    // Among status messages, only codes 200 to 202 move to the bottom line, and only when six
    // lanes are in use.
    OpenMessageArea(code >= kMsgTrackCallKeyboard && code <= kMsgRaceOver && six_lanes, background,
                    foreground);
    bool blink = code == kMsgWritingList || code == kMsgPrinting;
    if (blink) BlinkOn();
    WriteLine(1, StatusMessage(code, text));
    if (blink) BlinkOff();
  }
  // Non-waiting messages return at once, without reading a key.
  return '0';
}

void ClearMessage() {
  FullScreen();
  SetColours(palette.page.fg, palette.page.bg, false);
  // The 77 blanks cover columns 2 to 78 of rows 23 and 24, which are the box's top frame and its
  // text row. Row 25 is rewritten by the hint line in either case.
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
  // The window state is saved before the switch to the full screen and restored afterwards, so the
  // caller goes on in its own window.
  WindowState state = SaveWindowState();
  FullScreen();
  InverseOn();
  WriteAt(1, 25, PadRight("  " + std::string(text), 79));
  InverseOff();
  RestoreWindowState(state);
}

}  // namespace ui
