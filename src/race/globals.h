// The race run's global records.
// ResetGlobals() puts every one back to its value at program start; the tests start from it.
#pragma once

#include "race/menu-idle-hook.h"
#include "race/voice-calls.h"

namespace race {

// The length of a track call that happened during the last countdown; it does not count
// in the race.
extern double CountdownStopTime;
extern MenuPower menuPower;
// The spoken calls: the kinds switched on (none by default), their words, where they go.
extern unsigned VoiceKinds;
extern CallTable callTable;
extern VoiceSink voiceSink;
extern VoiceFollower voiceFollower;

void ResetGlobals();

}  // namespace race
