// Prints the number of rows the classic term table reaches for "input.txt" in the current folder:
// every implicant the classic merge builds. Past the classic limits, where the table holds the
// input rows and the prime rows only, the rows it holds.
#include <iostream>
#include <sstream>

#include "minimisation.h"
#include "pipeline.h"
#include "run_error.h"
#include "term.h"

int main()
{
    std::ostringstream discarded;
    std::streambuf* console = std::cout.rdbuf(discarded.rdbuf());
    try {
        pipeline_scope scope;
        scope.stop_after = last_stage::merging;
        run_pipeline(run_options{}, fast_stages(), scope);
    } catch (const run_error& error) {
        std::cout.rdbuf(console);
        std::cout << "error: " << error.what() << "\n";
        return 1;
    }
    std::cout.rdbuf(console);
    std::cout << (classic_table_rows() >= 0 ? classic_table_rows() : licznik) << "\n";
    return 0;
}
