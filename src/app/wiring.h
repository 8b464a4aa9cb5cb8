// The wiring of every call that goes up the folder order: a lower folder declares a hook
// record, and this fills it once, before anything runs (main, and every test fixture through
// app::ResetState).
#pragma once

namespace app {

// Every hook but the live page's: the race screen and the link for the race engine, the
// menu tree for the series, the results menu for a restored event, the track file for the
// first start.
void WireModules();

// The live page: the race loop publishes its state after every loop pass. Only with --web.
void WireWebPage();

}  // namespace app
