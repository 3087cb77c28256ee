#include "listed_function.h"

#include <cstring>

minterm_set listed_minterms;
minterm_set care_minterms;

void list_input_rows()
{
    const std::size_t bytes = sizeof(std::uint64_t) * minterm_words();
    std::memset(listed_minterms, 0, bytes);
    std::memset(care_minterms, 0, bytes);
    for (int r = 0; r < minterms; ++r) {
        const auto m = static_cast<std::uint32_t>(tabela[r].value);
        add_minterm(listed_minterms, m);
        if (!tabela[r].dc)
            add_minterm(care_minterms, m);
    }
}
