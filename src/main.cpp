/*
 * Passes the command line to core::RunProgram and returns its result.
 */
#include "core/program.h"

int main(int argc, char** argv) { return core::RunProgram(argc, argv); }
