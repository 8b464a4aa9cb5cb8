// What the parts of the terminal backend share: its life cycle, presenting, keys and waiting.
#pragma once

namespace platform::term {

// backend-term.cpp: the terminal is ours between StartConsole and StopConsole.
bool Active();
// A descriptor that becomes readable when the terminal changed its size.
int ResizeFd();
void DrainResizeFd();

// backend-term-screen.cpp
void SetUpColours();
void ForceRedraw();  // the next PresentScreen draws everything

// backend-term-keys.cpp
void SetUpKeys();
void PumpKeys();  // moves everything the terminal sent into the key queue
// PumpKeys only when the last wait saw the terminal readable, or when the last look is a few
// milliseconds old: a busy race loop then asks the terminal without a system call per pass.
void PumpKeysIfDue();
void NoteInputReady();    // the last wait saw the terminal readable
void NoteInputChecked();  // the last wait saw nothing from the terminal
bool KeysQueued();

// backend-term-wait.cpp: blocks until the terminal sent something, the size changed, or
// timeout_ms passed; with watched, also until a watched descriptor is readable.
void WaitForInput(int timeout_ms, bool watched);
// A terminating signal came: exit (status 128 + the signal) through the program's exit hooks.
void LeaveIfAsked();

}  // namespace platform::term
