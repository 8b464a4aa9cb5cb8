// The program's entry: the command line, then start-up, the main loop and shutdown.
#pragma once

namespace app {

int RunProgram(int argc, char** argv);

}  // namespace app
