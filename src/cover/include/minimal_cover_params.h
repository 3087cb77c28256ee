// The tuning numbers of the minimal cover (minimal_cover.h), one struct per phase of the search,
// each number with what it controls. The defaults are what the program runs with; a test or a
// measurement may change them, and the result is a valid cover whatever they are. Work is counted
// in the units of the call's budget (minimal_cover.h). docs/cover_tuning.md gives the measurements
// behind the defaults.
#pragma once

#include <array>

// The work budget of a call unless its parameters say otherwise (minimal_cover_params).
inline constexpr long long minimal_cover_default_budget = 260'000'000; // units of work

// A fraction of a work amount, in integers so that the result depends only on the inputs.
struct work_share {
    long long numerator;
    long long denominator;
    long long of(long long work) const { return work * numerator / denominator; }
};

// A run of subgradient steps on a Lagrangian bound of the exact search (cover_bounds.cpp).
struct subgradient_plan {
    int iterations;    // steps at most
    double step_scale; // scale of Polyak's step at the start
    int stall;         // steps without a better value after which the scale halves
    double floor;      // least gap to the target, as a share of it (plus half a term)
};

// The Lagrangian heuristic (cover_lagrangian.cpp describes its phases: the bound, the dives, the
// rounds of dives and exact re-solves, and the extension of large parts).
struct lagrangian_params {
    long long planned_work_per_column = 15'000; // work the heuristic plans per column of a part...
    long long planned_work_per_entry = 100;     // ...and per entry and row of it

    // The bound phase.
    int bound_steps = 3000;        // subgradient steps at most
    work_share bound_share{3, 10}; // share of the heuristic's work at most: the dives need the rest
    int bound_greedy_every = 100;  // steps between greedy covers, which lower the step's target
    int stall_window = 300;        // it stops when a window of this many steps...
    double stall_gain = 0.05;      // ...raised the bound by less than this

    // The dives.
    int dive_steps = 30;        // subgradient steps per fixing
    int dive_greedy_every = 30; // steps between greedy covers
    double dive_fix = 0.2;      // share of the open columns whose greedy rows are fixed next

    // The rounds of dives from the best cover, each followed by exact re-solves: narrow ones, or
    // on large parts the wide ones below.
    int rounds = 40;                // rounds at most
    double first_share = 0.3;       // share of the columns that the fixed rows cover, at first...
    double share_growth = 1.1;      // ...times this after each round without a better cover
    int exact_rounds = 6;           // exact re-solves per round
    double exact_share = 0.8;       // share of the columns that a narrow re-solve's rows cover
    long long exact_work = 300'000; // work of one part in a narrow re-solve: for small parts

    // The extension of large parts, on top of the call's budget.
    long long bound_extension_per_column = 4'000;   // more subgradient steps, work per column
    long long resolve_extension_per_column = 3'000; // more wide re-solves, work per column

    // The wide re-solves of large parts, in the rounds and in the extension.
    double resolve_reduced_cost_limit = 0.2; // rows outside the best cover above it stay out
    long long resolve_work = 1'000'000;      // work of one part
    double first_open = 0.4;                 // share of the columns left open, at first...
    double open_shrink = 0.85;               // ...times this after a search ran out of work
    double open_growth = 1.05;               // ...times this after one that settled every part
    double most_open = 0.8;                  // ...and at most this

    // The subgradient's step control (cover_lagrangian_bound.cpp).
    int step_window = 20;            // steps per window
    double deflection = 0.9;         // share of the last direction kept in the next
    double first_step_scale = 0.1;   // scale of Polyak's step at the start
    double step_shrink = 0.7;        // scale factor after a window without a better bound
    double step_growth = 1.2;        // scale factor after a window whose bound swung little...
    double largest_step_scale = 2.0; // ...up to this scale
    double calm_swing = 0.001;       // swing of the bound over a window that counts as little
    double least_gap = 1e-3;         // least gap of Polyak's step, as a share of the target
};

// The branch and bound over the linear relaxation (cover_lp_branching.cpp), for a cover with as
// many rows as the relaxation's bound rounded up.
struct lp_branching_params {
    long long work_per_column = 240'000; // work of a search, per column of the part...
    long long most_work = 600'000'000;   // ...and at most this

    // The nodes.
    int exact_columns = 200;                  // parts of at most this go to the exact search...
    long long exact_work_per_column = 20'000; // ...with this much work per column
    int node_first_iterations = 200;          // larger parts' relaxation: iterations before cuts
    int node_cut_rounds = 1;                  // rounds of cuts
    int node_round_iterations = 200;          // iterations after each round of cuts
    double node_zero_half_gap = 2.0;          // this close to pruning, the longer odd sets too...
    int node_zero_half_columns = 3000;        // ...on nodes of at most this many columns
    int most_depth = 200;                     // deeper nodes give up: the stack stays small

    // The search.
    bool parallel_root = true;              // the root's two branches at once, on two threads
    double projection_from = 0.4;           // share of its work spent before it projects...
    double most_projected_work = 3.0;       // ...and gives up beyond this times its work (0: never)
    double least_carried_multiplier = 0.01; // least multiplier of a parent's cut a node carries
};

// The linear relaxation of parts of a few hundred columns or more (cover_lp.h), with its cuts, its
// fixings of rows and its branch and bound; minimal_cover.cpp says when each runs and whose work
// it spends.
struct lp_params {
    int least_columns = 200;                   // parts of at least this many columns get it...
    int most_columns = 6000;                   // ...up to this many
    double most_lagrangian_gap = 7.0;          // gap of the cover to the Lagrangian bound, at most
    double most_fixing_gap = 3.5;              // gap to its bound for the fixing of rows near 1
    long long work_per_column = 30'000;        // the relaxation's work, per column of the part
    long long fixing_work_per_column = 16'000; // the fixings' work, per column of the part

    // The primal-dual method's rounds (cover_lp.cpp).
    int first_iterations = 600; // iterations of the first round
    int cut_rounds = 2;         // rounds of odd-cycle cuts after it, at most
    int round_iterations = 800; // iterations after each round of cuts
    int restart_every = 200;    // iterations between restarts from the average, with the bound

    // The odd-cycle cuts (cover_odd_cycle_cuts.cpp).
    int longest_cycle = 5;                 // columns of a cycle at most
    double most_coverage = 1.5;            // its columns are covered less than this
    double least_row_value = 1e-3;         // consecutive columns share a row above this
    double least_violation = 0.05;         // a cut is violated by at least this
    int most_cuts = 200;                   // cuts per round at most
    long long cycle_steps_per_entry = 100; // steps of the search per entry of the table

    // The longer odd sets (cover_zero_half_cuts.cpp).
    int zero_half_rounds = 2;                     // rounds more at most...
    double zero_half_gap = 0.5;                   // ...when the bound is this close to proving
    int largest_odd_set = 51;                     // columns of a set at most
    long long elimination_steps_per_entry = 2000; // steps of the elimination, then of the trials

    // The fixings (cover_reduced_cost_fixing.cpp, then cover_lp_fixing.cpp).
    double most_reduced_cost_slack = 0.25; // reduced costs fix while the bound is this close
    std::array<double, 2> cover_fixing_thresholds = {0.5, 0.7};       // the cover's rows above
    std::array<double, 4> fixing_thresholds = {0.85, 0.9, 0.95, 0.8}; // then any row above
    long long resolve_work_per_column = 8'000; // work of one search, per column of the part
    double most_resolve_slack = 0.1;           // a search given up this close gets a relaxation

    // The branch and bound over the relaxation.
    lp_branching_params branching = {}; // its own numbers
    bool branch_with_relaxation = true; // whether it runs when the bound leaves a row to find
    int most_gap_after_runs = 2;        // gap in rows for it after the heuristic's runs, at most
};

// The consensus re-solve of large parts (cover_consensus.cpp): the rows that both runs' covers
// share are fixed, the exact search looks among the rest for a cover with one row fewer, and the
// shared rows are freed step by step.
struct consensus_params {
    int steps = 20;                          // the shared rows are freed in this many steps
    double reduced_cost_limit = 0.2;         // rows outside both covers above it stay out
    long long step_work_per_column = 20'000; // work of one search, per column of its table
    long long work_per_column = 10'000;      // work of all of them, per column of the part
};

// The neighbourhood re-solve of parts too large for the exact search (cover_neighbourhood.cpp).
struct neighbourhood_params {
    double least_gap = 0.01;          // it runs while the cover is this share above the bound
    int rows = 400;                   // rows of the cover freed at a time, at most
    long long step_work = 20'000'000; // work of one search
    long long work = 15'000'000;      // work of each of the two streams of searches
};

// The reduce, expand and irredundant rounds (cover_reduce_expand.cpp) over the whole table, when a
// large part leaves the cover above the bound; on top of the call's budget.
struct reduce_expand_params {
    int stall_rounds = 10;         // they stop after this many rounds without fewer rows...
    long long work_per_entry = 50; // ...or once they spent this much work per entry of the table
};

// Every tuning number of the search (minimal_cover.cpp runs the phases in order).
struct minimal_cover_params {
    long long work_budget = minimal_cover_default_budget; // the call's work (minimal_cover.h)
    long long first_reduction_work = 0; // the first reduction's and split's own work; 0: the call's
    long long work_per_core_entry = 0;  // the budget is at least this per entry left after them

    // The parts, by their columns.
    int exact_column_limit = 1000;    // larger parts get no exact search
    int large_part_columns = 600;     // larger parts get the large parts' heuristic
    int lagrangian_part_columns = 16; // smaller parts skip the Lagrangian heuristic

    // The Lagrangian heuristic's work.
    work_share lagrangian_share{1, 4};            // its share of a part the exact search takes
    work_share large_part_lagrangian_share{3, 4}; // its share of a large part...
    long long large_part_work = 60'000'000;       // ...and at least this, when that share allows

    // The local search (cover_local_search.cpp), on parts that are not large.
    int local_search_columns = 16;                 // smaller parts skip it
    work_share local_search_share{1, 4};           // its share of the part's work left...
    long long local_search_work_per_column = 2000; // ...and at most this, per column
    int local_search_samples = 48;                 // members sampled for the one swapped out
    long long local_search_step_cost = 2;          // work charged per list entry a step walks

    // The exact search's Lagrangian bounds (cover_exact.cpp).
    int node_lagrangian_columns = 10; // smaller nodes make do with the independent-column bound
    subgradient_plan root_ascent{1000, 2.0, 20, 0.0}; // at a part's root
    subgradient_plan node_ascent{200, 1.0, 15, 0.02}; // at the nodes, from the parent's multipliers

    // The phases' own numbers.
    lagrangian_params lagrangian = {}; // the Lagrangian heuristic's
    bool second_run = true;            // a second run of it on large parts, on a thread of its own
    long long second_run_most_entries = 20'000'000; // ...on parts of at most this many entries
    lagrangian_params second_lagrangian = {.dive_steps = 50, .resolve_work = 2'000'000}; // its own
    lp_params lp = {};                       // the linear relaxation's
    consensus_params consensus = {};         // the consensus re-solve's
    neighbourhood_params neighbourhood = {}; // the neighbourhood re-solve's
    reduce_expand_params reduce_expand = {}; // the reduce and expand rounds'
};
