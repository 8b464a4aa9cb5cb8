// The start lights of the interface during the countdown, in the three light modes.
#include "link/lap-counter-link.h"
#include "race/race-loop.h"
#include "race/start-sequence.h"
#include "settings/globals.h"
#include "settings/settings.h"

namespace race {

using settings::settings;

static bool LightsInUse() {
  return settings.InterfaceExtended && settings.InterfaceKind > 0;
}

static void LightOnce(StartLights& lights, int light) {
  if (lights.sent[light]) return;
  lights.sent[light] = true;
  lnk::SetStartLight(LinkPort(), light, true);
}

void StartLightsStep(StartLights& lights, double remaining) {
  if (!LightsInUse()) return;
  if (remaining < 0) remaining = 5.0;  // the random extra time keeps every light as it is
  switch (settings.StartLightMode) {
    case 1:
      LightOnce(lights, 4);
      break;
    case 2:
      // Lights 1-4 come on below 4, 3, 2 and 1 s.
      for (int light = 1; light <= 4; ++light) {
        if (remaining < 5 - light) LightOnce(lights, light);
      }
      break;
    case 3:
      // Lights 1-5 come on below 5, 4, 3, 2 and 1 s.
      for (int light = 1; light <= 5; ++light) {
        if (remaining < 6 - light) LightOnce(lights, light);
      }
      break;
  }
}

void StartLightsEnd() {
  if (!LightsInUse()) return;
  switch (settings.StartLightMode) {
    case 1:
      lnk::SetStartLight(LinkPort(), 4, false);
      lnk::SetStartLight(LinkPort(), 5, true);
      break;
    case 2:
      lnk::SetStartLight(LinkPort(), 0, false);
      lnk::SetStartLight(LinkPort(), 5, true);
      break;
    case 3:
      lnk::SetStartLight(LinkPort(), 0, false);
      break;
  }
}

}  // namespace race
