// Internal to the minimal cover (minimal_cover.h is the public interface): what its techniques hand
// each other. Each technique lives in its own file; minimal_cover.cpp runs them in order.
#pragma once

#include <vector>

#include "cover_table.h"
#include "minimal_cover.h"

namespace cover_detail {

// cover_greedy.cpp: quick covers and their improvement.

// Literals of the rows `cover`.
long long literal_sum(const table& t, const std::vector<int>& cover);
// Terms and literals of the rows `cover`.
cover_cost cost_of(const table& t, const std::vector<int>& cover);
// Greedy cover: repeatedly the row covering the most uncovered columns, ties to fewer literals,
// then to the lower row. Rows ascending.
std::vector<int> most_columns_first_cover(const table& t, work_meter& meter);
// Drops rows of `cover` whose columns the other rows cover too, most literals first.
void remove_redundant(const table& t, std::vector<int>& cover);
// Swaps rows of `cover` for rows with fewer literals that cover what they alone cover.
void improve_literals(const table& t, std::vector<int>& cover, work_meter& meter);

// cover_reduce.cpp: essential rows and dominance.

struct reduction {
    std::vector<char> row_alive, col_alive;
    std::vector<int> taken; // rows fixed into the cover
};
reduction reduce(const table& t, work_meter& meter);

// cover_partition.cpp: sub-tables.

// A sub-table with the map from its rows and columns to those of the table it came from.
struct part {
    table t;
    std::vector<int> parent_row;
    std::vector<int> parent_col;
};
// The independent parts of the live rows and columns (columns joined through shared live rows),
// smallest first.
std::vector<part> split(const table& t, const std::vector<char>& row_alive,
                        const std::vector<char>& col_alive, work_meter& meter);
// The live rows and columns as a table of their own (rows left without a column dropped).
part restrict_to(const table& t, const std::vector<char>& row_alive,
                 const std::vector<char>& col_alive, work_meter& meter);
// True when every column of `t` has a row.
bool every_column_has_a_row(const table& t);

// cover_bounds.cpp: lower bounds.

// A greedy set of columns pairwise without a common row: every cover needs a row for each, so
// their count bounds the terms, and their cheapest rows' literals the literals.
cover_cost independent_column_bound(const table& t, work_meter& meter);
// Literals of every cover of `t` with `terms` rows, from the independent columns and the table's
// cheapest row.
long long simple_literal_bound(const table& t, long long terms, work_meter& meter);

// Lagrangian multipliers carried from a table to its sub-tables (warm start).
struct multipliers {
    std::vector<double> terms;   // per column: relaxation of "fewest terms"
    std::vector<double> lits;    // per column: relaxation of "fewest literals within a term limit"
    double limit = 0;            // multiplier of that term limit
    std::vector<double> reduced; // per row of this table: reduced literal cost at `lits`
};
// The multipliers of the columns `parent_col` of the table `from` belongs to.
multipliers restrict_multipliers(const multipliers& from, const std::vector<int>& parent_col);
// A lower bound on the terms of every cover of `t` (every row costs one term); rows that no cover
// with fewer than `terms_limit` terms holds are flagged in `unusable` when given.
long long term_bound(const table& t, long long terms_limit, multipliers& warm,
                     const subgradient_plan& plan, work_meter& meter, std::vector<char>* unusable);
// A lower bound on the literals of every cover of `t` with exactly `terms` rows, or max_lits + 1
// when `terms` rows cannot cover `t`; when the bound is within `max_lits`, rows in no / every such
// cover with at most `max_lits` literals are flagged in `unusable` / `required` when given. `warm`
// keeps the multipliers.
long long literal_bound(const table& t, long long terms, long long max_lits, multipliers& warm,
                        const subgradient_plan& plan, work_meter& meter,
                        std::vector<char>* unusable, std::vector<char>* required);

// cover_local_search.cpp: a cover with fewer rows by swapping rows.

// The best cover found from `start` (never larger) within about `work_limit` units.
std::vector<int> fewer_rows_by_local_search(const table& t, const std::vector<int>& start,
                                            long long work_limit, int samples, long long step_cost,
                                            work_meter& meter);

// cover_reduce_expand.cpp: a cover with fewer rows by reducing rows to what they alone cover and
// expanding them again over the others.

// The best cover found from `start` (never larger, by rows then literals) in rounds until
// params.stall_rounds rounds bring no fewer rows or about `work_limit` units are spent.
std::vector<int> fewer_rows_by_reduce_expand(const table& t, const std::vector<int>& start,
                                             const reduce_expand_params& params,
                                             long long work_limit, work_meter& meter);

// cover_exact.cpp: branch and bound.

// A cover of `t` with at most `max_rows` rows (rows ascending) into `out`, or false when there is
// none or `work_limit` units ran out first. Every row of `t` must cost no literals. The search
// looks for the fewest rows, or, with `first_found`, stops at the first cover within `max_rows`.
bool fewest_terms_cover(const table& t, long long max_rows, long long work_limit,
                        std::vector<int>& out, work_meter& meter,
                        const minimal_cover_params& params, bool first_found = false);
// The same, telling a search that proved there is no such cover from one that gave up.
enum class row_limit_search { found, none, gave_up };
row_limit_search cover_within_rows(const table& t, long long max_rows, long long work_limit,
                                   std::vector<int>& out, work_meter& meter,
                                   const minimal_cover_params& params, bool first_found = false);

// cover_consensus.cpp: a smaller cover around the rows two good covers share.

// Per row of the table: how much the relaxation wants it (the shared rows scoring lowest are freed
// first) and its reduced cost (rows above the limit stay out, the two covers' own apart).
struct consensus_guide {
    std::vector<double> keep_score;
    std::vector<double> reduced;
};
// Fixes the rows that the covers `a` and `b` share and searches the rest for a cover with fewer
// rows than `best` (a cover no larger than either), freeing a further share of the shared rows
// after every search that proves there is none (consensus_params); stops at the first search
// that finds one, which replaces `best` (rows ascending) and makes the result true, or that gives
// up, or once its searches have spent about `work_limit` units. Charges its work to `work`.
bool fewer_rows_from_consensus(const table& t, const std::vector<int>& a, const std::vector<int>& b,
                               const consensus_guide& guide, const consensus_params& params,
                               const minimal_cover_params& all, long long work_limit,
                               std::vector<int>& best, long long& work);

// cover_neighbourhood.cpp: a smaller cover by re-solving neighbourhoods of the cover's rows.

// Rows that left a cover and rows that joined it, both ascending.
struct cover_replacement {
    std::vector<int> removed, added;
};
// `cover` (a cover of `t`) after each of `changes` in turn that leaves it fewer rows: one whose
// removed rows it no longer all holds, or after which a column would be left uncovered, is
// skipped. Rows ascending.
std::vector<int> apply_replacements(const table& t, std::vector<int> cover,
                                    const std::vector<cover_replacement>& changes);

// Replaces `best` (a cover, rows ascending) with a cover of fewer rows found by re-solving
// neighbourhoods of its rows exactly (neighbourhood_params), and returns true, or leaves it and
// returns false. Charges its work to `work`.
bool fewer_rows_by_neighbourhoods(const table& t, const neighbourhood_params& params,
                                  const minimal_cover_params& all, std::vector<int>& best,
                                  long long& work);

// What the exact search settled about one part.
struct exact_outcome {
    bool terms_settled = false; // `cover` has the fewest terms of any cover
    bool finished = false;      // and the fewest literals among those: the search ran to the end
    std::vector<int> cover;     // rows ascending; set when terms_settled
};
// Fewest terms, then fewest literals, starting from the cover `start` (known to have the fewest
// terms when `start_is_fewest`); gives up once the meter reaches `limit`.
exact_outcome exact_minimum(const table& t, const std::vector<int>& start, bool start_is_fewest,
                            long long limit, work_meter& meter, const minimal_cover_params& params);

} // namespace cover_detail
