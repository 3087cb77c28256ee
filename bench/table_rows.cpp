// Prints the number of rows the term table reaches for "input.txt" in the current folder.
#include <iostream>
#include <sstream>

#include "input_file.h"
#include "minimisation.h"
#include "term.h"

int main()
{
    std::ostringstream discarded;
    std::streambuf* console = std::cout.rdbuf(discarded.rdbuf());
    try {
        wczytywanie();
        ust_poczatkowe();
        zmienne();
        sklejanie();
    } catch (const run_error& error) {
        std::cout.rdbuf(console);
        std::cout << "error: " << error.what() << "\n";
        return 1;
    }
    std::cout.rdbuf(console);
    std::cout << licznik << "\n";
    return 0;
}
