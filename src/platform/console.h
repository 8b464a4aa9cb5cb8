// The console: an 80 x 25 screen of code page 437 cells, the keyboard as PC scan codes,
// the clock, the speaker and the program's one way of waiting.
//
// The screen is a model in memory (screen.cpp), shared by both backends; a backend only
// presents it, delivers keys, tells the time, sounds tones and waits. The program links
// exactly one backend: backend-term*.cpp (ncurses) or backend-test*.cpp (scripted).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kImageBytes = kColumns * kRows * 2;  // character byte, attribute byte

// Attribute: foreground 0-15 + 16 x background 0-7, +128 for blinking.
constexpr uint8_t kStartAttr = 0x07;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = kStartAttr;
};

// ---- Screen model (screen.cpp). Positions count from 1, relative to the clip window. ----

void SetClipWindow(int x1, int y1, int x2, int y2);   // absolute corners
void ClipWindow(int& x1, int& y1, int& x2, int& y2);  // absolute corners
void ClearWindow();
void ClearToLineEnd();
void InsertLine();
void DeleteLine();
void MoveCursor(int column, int row);
int CursorColumn();
int CursorRow();
void SetTextColour(int colour);  // 0-15, above 15: colour mod 16 blinking
void SetBackColour(int colour);  // 0-7
void ResetTextAttr();
uint8_t TextAttr();
void SetTextAttr(uint8_t attr);
void PutText(std::string_view cp437);  // every byte shown as its glyph, control bytes too
void ReadScreen(uint8_t* image);       // kImageBytes
void WriteScreen(const uint8_t* image);
// Direct cell access in absolute positions, for windows that keep what they cover.
Cell GetCell(int x, int y);
void PutCell(int x, int y, Cell cell);
int GetCursorShape();
void SetCursorShape(int shape);
constexpr int kCursorHidden = 0;
constexpr int kCursorNormal = 1;
bool IsColourDisplay();
bool IsMonoAdapter();
// Set by the backend from what the device can show (and by tests).
void SetDisplayKind(bool colour_display, bool mono_adapter);
// Blanks the screen, resets clip window, cursor and attribute: the state at start.
void ResetScreenModel();
// Row 1-25 as text: UTF-8 (for tests and the terminal) or code page 437 bytes.
std::string ScreenRowUtf8(int row);
std::string ScreenRowCp437(int row);
// Counts changes of the model; the terminal backend redraws only when it moved.
uint64_t ScreenGeneration();

// ---- Backend: console life cycle ----

void StartConsole();
void StopConsole();  // restores the terminal; safe to call twice
void PresentScreen();

// ---- Backend: keyboard ----

bool KeyWaiting();
uint8_t ReadKeyChar();   // 0 for an extended key, then its scan code on the next call
uint16_t ReadKeyWord();  // scan code x 256 + character (0 for extended keys)

// ---- Backend: clock ----

struct ClockTime {
  int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};
struct Date {
  int year = 2000, month = 1, day = 1;
};
ClockTime TimeOfDay();
Date Today();
// Milliseconds since an arbitrary start, never going back; virtual under the test backend.
// The simulated interface keeps its clock with it.
int64_t MonotonicMs();

// ---- Backend: speaker and waiting ----

void RingBell();  // the bell (no byte on the screen rings it)

void ToneOn(int hz);
void ToneOff();
void WaitMs(int ms);

// The idle step of every polling loop: presents the screen, then blocks until a key or a
// watched descriptor may be ready, a wake hook is due, or max_ms have passed.
void Idle(int max_ms);
void WatchFd(int fd);
void UnwatchFd(int fd);
// A hook returns the milliseconds until its source has something (negative: nothing planned).
using WakeHook = int (*)();
void AddWakeHook(WakeHook hook);
void RemoveWakeHook(WakeHook hook);

}  // namespace platform
