/*
 * Defines the race run's globals; each start value here must match its assignment in ResetGlobals,
 * or a test starting from ResetGlobals would see different values.
 */
#include "race/globals.h"

#include "platform/sound.h"

namespace race {

double CountdownStopTime = 0;
MenuPower menuPower;
unsigned VoiceKinds = 0;
CallTable callTable;
VoiceSink voiceSink = platform::SoundSay;
VoiceFollower voiceFollower;

void ResetGlobals() {
  CountdownStopTime = 0;
  menuPower = MenuPower{};
  VoiceKinds = 0;
  callTable.clear();
  voiceSink = platform::SoundSay;
  voiceFollower = VoiceFollower{};
}

}  // namespace race
