// The program's life: module set-up and the start-up sequence, the memory sizing of the lap
// store, the main loop over the menu cycle, and the shutdown with its clean-up of the
// temporary race files.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "results/race-files.h"

namespace app {

// ---- Memory ----

// Bytes the 400 text buffers of 66 bytes take from the free memory.
constexpr int64_t kTextBufferBytes = 400 * 66;
// What the low-memory path keeps back for the rest of the program.
constexpr int64_t kReservedBytes = 100000;
// Bytes of free memory budgeted per lap of one lane: 14 per record, 8 lanes.
constexpr int64_t kBytesPerLap = 14 * 8;

// How much memory the program may use, in bytes: the kernel's estimate of what is available
// without swapping (MemAvailable), or the free memory when that is not known.
int64_t MeasureFreeMemory();
using MemoryProbe = int64_t (*)();

// Laps per lane that free_bytes pays for, after the text buffers; at most 1000, and below 1
// when there is too little (the caller then takes the low-memory path).
int32_t LapCapacityFor(int64_t free_bytes);

// Sizes and allocates the lap store, clears the text buffers and the race bookkeeping, sets
// the menu position, the start light mode and the title texts, and hides the cursor.
// With too little memory it shows the low-memory screen, waits for a key and carries on
// with what the second measurement allows (100 laps when that is below 1 too).
void AllocateMemory(MemoryProbe probe = MeasureFreeMemory);

// ---- Race data files ----

constexpr int kResumeFiles = 10;  // ZOKDATEN.001 ... .010 are looked for at start-up

// "ZOKDATEN.007" and the like: the stem, a point and n in three digits.
std::string RaceFileName(const char* stem, int n);

// Looks for ZOKDATEN.001 to .010 and remembers the highest found; true when any exists.
bool FindRaceDataFiles();
// Deletes ZOKDATEN.nnn and SR_DATEN.nnn up to the larger of 10 and HighestRaceDataFile, then
// QUALI.DAT. A race data file or QUALI.DAT that will not go is reported; a standings file
// that will not go is left.
void DeleteRaceDataFiles();

// ---- The program's phases ----

// Where start-up hands over to the rest of the program (tests put their own in); empty
// entries do nothing.
struct StartUpHooks {
  // Reloads, evaluates and offers an interrupted series when race data files were found.
  void (*ResumeSeries)() = results::RestoreStoredEvent;
};

// Module set-up and the start-up sequence, up to the status line with the lap capacity.
// The COM ports must be bound before (the command line does that).
void StartUp();
// Where the tones go, at the end of the status line: after the start-up, and again between
// two menu cycles when it changed (a card lost).
// The right 50 columns hold the web address (up to 26 characters) and the sound notice.
constexpr int kSoundNoticeWidth = 50;
constexpr int kStatusWebNoteWidth = 26;
void ShowSoundNotice();
// Menu cycles until the top menu column is 0.
void MainLoop();
// "Programm beenden": resets the interface and closes the ports, deletes the race data files,
// stops the web server and the sound, and leaves a clean light grey on black screen with the
// cursor shown and the terminal given back.
void Shutdown();
// The same way out at exit (a terminating signal, a lost terminal, a fatal error) unless it ran
// already, but keeping the race data files for the next start.
void InstallShutdown();

}  // namespace app
