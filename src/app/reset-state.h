// Every global record of every folder back to its value at program start (each folder's
// globals.h lists them), and every hook wired as main wires it: tests run one after another
// in one process, in any order. The backend and the link's ports have resets of their own
// (platform::test::Reset, lnk::ClosePort).
#pragma once

namespace app {

void ResetState();

}  // namespace app
