// Internal to the multi-output minimisation: the covers of a table, and the outputs each chosen
// term feeds.
#pragma once

#include <vector>

#include "multi_output_table.h"

// The rows, ascending, that the table-order rule takes (multi_output.h).
std::vector<int> table_order_cover(const multi_output_table& table);

struct searched_cover {
    std::vector<int> rows; // ascending
    bool proven_minimal;
    int lower_bound;
};

// The fewest rows, then literals, covering every care pair that the search finds, or
// `table_order` where that is no larger.
searched_cover minimal_multi_cover(const multi_output_table& table,
                                   const std::vector<int>& table_order,
                                   const multi_output_params& params);

// The chosen rows' terms, each feeding the outputs it covers care minterms of, less the outputs
// where the others cover those minterms already, from the last term back, as long as it keeps one.
std::vector<multi_term> reduced_outputs(const multi_output_table& table,
                                        const std::vector<int>& chosen);
