// Every global record of the engine and the subsystems below the programmes, back to the
// defaults at its definition: tests run one after another in one process, in any order.
// The backend, the toolkit's windows and the link's ports have resets of their own
// (platform::test::Reset, ui::StartToolkit, lnk::ClosePort).
#pragma once

namespace app {

void ResetState();

}  // namespace app
