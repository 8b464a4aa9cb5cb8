// The start: the countdown with its five display procedures, the start lights of the
// interface in three modes, and the false-start handling (abort or penalty).
#pragma once

#include <string>

namespace race {

// The countdown, from the race title to the moment the race starts. RunRace calls it.
void StartSequence();

// Whether the tone of a waiting countdown (a training pause, the time before a heat) sounds
// with `remaining` seconds left: just above 30, 10 and each of the last five figures.
bool PauseToneDue(double remaining);

// ---- The start lights of the interface, one step per countdown pass ----

struct StartLights {
  bool sent[6] = {};  // light 1-5 already switched on in this sequence
};
// remaining: seconds of the countdown left (negative during the random extra time).
void StartLightsStep(StartLights& lights, double remaining);
void StartLightsEnd();

// ---- The countdown display, inside the window columns 2-78, rows 2-20 ----

// Five columns of two lamp blocks (procedure 5), dark until lit.
void DrawLightColumns();
// Lights the first `lit` columns (0-5).
void LightColumns(int lit);
// The two light bars at columns 4 and 64; `dark` blocks turned off from the top (0-4),
// and the last rows off as well in the final 0.6 s.
void DrawLightBars(int dark, bool last);
// The tick animation: a big-figure frame with one of its six outer segments lit.
void DrawTickFrame(int litSegment);
// The countdown figure R in the middle of the sequence window.
void DrawCountdownFigure(int value);

}  // namespace race
