// qmc: minimises the Boolean function listed in "input.txt" (or the file named) and writes its
// terms to "output.txt" (or the file named).
#include "program.h"

int main(int argc, char** argv) { return run_program(argc, argv, fast_stages()); }
