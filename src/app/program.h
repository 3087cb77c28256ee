// The console program around the stages: command line, timing, faults and the closing pause.
#pragma once

#include "pipeline.h"

// Runs the program for the command line `argc`, `argv` with `stages`; returns the exit status.
int run_program(int argc, const char* const* argv, const stage_table& stages);
