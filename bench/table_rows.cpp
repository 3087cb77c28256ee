// Prints the number of rows the term table reaches for "input.txt" in the current folder.
#include <iostream>
#include <sstream>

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
    std::cout << licznik << "\n";
    return 0;
}
