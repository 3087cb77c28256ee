// Internal to the minimal cover: the Lagrangian heuristic for large covering tables, in the manner
// of Caprara, Fischetti and Toth (1999). It counts terms only (every row costs one); literals are
// left to the callers.
#pragma once

#include <functional>
#include <vector>

#include "cover_table.h"
#include "minimal_cover.h"

namespace cover_detail {

struct lagrangian_result {
    std::vector<int> cover; // the best cover found, rows ascending; never larger than the start
    double bound = 0;       // a lower bound on the rows of every cover of the table
    std::vector<double> u;  // the multipliers (one per column) that give `bound`
    std::vector<double> reduced; // per row: 1 - (sum of u over its columns), at `u`
};

// An exact solver for the small tables the heuristic leaves after fixing rows: fills `out` with the
// rows (ascending, of `t`) of a cover with at most `max_rows` rows and returns true, or returns
// false when there is none or `budget` units of `wm` ran out first.
using exact_cover_fn = std::function<bool(const table& t, long long max_rows, long long budget,
                                          std::vector<int>& out, work_meter& wm)>;

// Work the heuristic plans for a table: `planned_work_per_column` units per column and
// `planned_work_per_entry` per entry and row, which makes its time grow with the table about as
// fast as other minimisers' do. The callers use it to size the budget they hand over.
long long lagrangian_planned_work(const table& t, const lagrangian_params& params = {});

// The work of one call: `work` units for the bound, the dives and the rounds, and then, when the
// table is not yet proven, up to `bound_extension` units more for the bound and `resolve_extension`
// for exact re-solves. The extensions start from what the first part found, so they never make the
// result worse. `wide_resolves`: the rounds' exact re-solves are the extension's wider ones too,
// for the large parts of the minimal cover, which no exact search follows or one that does not
// find those covers in its work.
struct lagrangian_budget {
    long long work = 0;
    long long bound_extension = 0;
    long long resolve_extension = 0;
    bool wide_resolves = false;
};

// A step of the caller's between the rounds and the extension: it gets the best cover (rows
// ascending), which it may replace by a smaller one, and the bound so far, and returns a lower
// bound of its own on the rows of every cover (or anything lower, when it has none). The extension
// runs only while the better of the two bounds does not prove the best cover.
using interlude_fn = std::function<double(std::vector<int>& cover, double bound)>;

// Lower bound by subgradient optimisation of the Lagrangian relaxation of the covering rows, covers
// by greedy choice on Lagrangian costs, repeated with rows of good covers fixed (column fixing),
// each cover without its redundant rows; `exact`, when given, re-solves the small parts left once
// most of the best cover is fixed; `interlude`, when given, runs before the extension. `start` is
// a cover of `t`. About the units of `budget` are spent (a pass under way finishes), also charged
// to `wm`; the interlude charges its own. The result depends only on the arguments.
lagrangian_result lagrangian_cover(const table& t, const std::vector<int>& start,
                                   const lagrangian_budget& budget, work_meter& wm,
                                   const exact_cover_fn& exact = {},
                                   const lagrangian_params& params = {},
                                   const interlude_fn& interlude = {});

} // namespace cover_detail
