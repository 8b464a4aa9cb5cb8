// The drawing layer: current colours, text at positions, frames, fixed-width texts, the
// clip window and its three kinds of window, the screen stack, and the two modal boxes.
// Texts are code page 437 bytes; positions count from 1, relative to the active window.
#pragma once

#include <string>
#include <string_view>

namespace ui {

// Fixed at start.
constexpr bool BeepEnabled = true;
constexpr int BeepFrequency = 500;  // Hz
constexpr int BeepDuration = 200;   // ms
constexpr int TitleColour = 15;
constexpr int FooterColour = 15;
constexpr int HelpColour = 14;

constexpr int kMaxScreens = 25;
constexpr int kNamedWindows = 25;

// Frame styles as DrawFrame knows them; any other value draws single lines.
constexpr int kFrameSingle = 196;
constexpr int kFrameDouble = 205;
constexpr int kFrameHalfBlocks = 220;
constexpr int kFrameSquares = 254;

// Resets colours, cursor, windows, the screen stack and the line editor: the state at start.
void StartToolkit();

// Cursor, beeps and keys.
void HideCursor();
void ShowCursor();
bool CursorVisible();
void Beep(int count);
void BeepNow();
void WaitForKey(int code);  // ReadMappedKey until it gives code (164 = Esc)

// Colours.
int CurrentFg();
int CurrentBg();
void SetColours(int fg, int bg, bool clear);
void PushColours(int fg, int bg, bool clear);
void PopColours(bool clear);
void InverseOn();
void InverseOff();
void BlinkOn();
void BlinkOff();
void RestoreColours();

// Text output.
void WriteAt(int x, int y, std::string_view text);
void WriteAtColour(int x, int y, int colour, std::string_view text);
void WriteCentred(int x1, int x2, int y, std::string_view text, bool inverse, bool blink);
void DrawHLine(int x, int y, int count, char ch);
void DrawVLine(int x, int y, int count, char ch);
void ClearStatusLine();
void DrawFrame(int x1, int y1, int x2, int y2, int style, bool clear, std::string_view title,
               std::string_view footer);

// Texts of a fixed width.
std::string PadRight(std::string_view text, int n, char fill = ' ');
std::string PadLeft(std::string_view text, int n, char fill = ' ');
std::string CentreText(std::string_view text, int n, char fill = ' ');
// Without the blanks at either end (a field's or a record's padding).
std::string Trimmed(std::string_view text);

// Windows.
struct WindowState {
  int x1 = 1, y1 = 1, x2 = 80, y2 = 25;
  int column = 1, row = 1;
};
void SetWindow(int x1, int y1, int x2, int y2);
void FullScreen();
int WindowWidth();
int WindowHeight();
WindowState SaveWindowState();
void RestoreWindowState(const WindowState& state);
void DefineWindow(int n, int x1, int y1, int x2, int y2, int style, int fg, int bg,
                  std::string_view title, std::string_view footer);
void SelectWindow(int n, bool clear);
void ResetWindows();
void OpenWindow(int x, int y, int width, int height, std::string_view title, int title_attr,
                int frame_attr, int background, int foreground, bool double_frame);
void CloseWindow();
int OpenWindowCount();

// Screen stack and memory.
void PushScreen();
void PopScreen();
int ScreenDepth();
void CheckHeap(long bytes);

// Boxes: both wait for Esc and leave screen, window, cursor and colours as they were.
void ErrorBox(std::string_view message);
void MessageBox(int x, int y, std::string_view title, std::string_view message);

// Ends the program after a fatal toolkit error: the error box, then the orderly exit.
// The program's exit status after a fatal error.
constexpr int kFatalExitStatus = 1;
[[noreturn]] void FatalError(std::string_view message);

}  // namespace ui
