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
bool KeysQueued();

// backend-term-wait.cpp: blocks until the terminal sent something, the size changed, or
// timeout_ms passed; with watched, also until a watched descriptor is readable.
void WaitForInput(int timeout_ms, bool watched);

}  // namespace platform::term
