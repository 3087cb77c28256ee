// Minimum cover selection for the Quine-McCluskey prime implicant table.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cube.h"

struct minimal_cover_result {
    std::vector<int> chosen;   // indices into `primes`, increasing
    bool proven_minimal;       // true when the exact search finished within budget
    bool terms_proven_minimal; // the number of terms is proven minimal (implied by proven_minimal);
                               // when only this holds, fewer literals may exist at that size
    int terms_lower_bound; // no cover of `care` by `primes` has fewer terms; equals chosen.size()
                           // exactly when terms_proven_minimal
};

// Default work budget: the ceiling of a call, apart from the extensions that large parts
// (minimal_cover_params::large_part_columns) add on top of it (lagrangian_params); most calls end
// well before it, because the Lagrangian heuristic plans its work by the size of the table
// (about 1.3 s with the extension for the largest 16-variable tables, 27000 primes, on a 2-core
// machine; 0.6 s for 14 variables at 50%), and enough to prove the random 10-variable tables
// measured so far. One unit is roughly one elementary step (a list entry visited); a unit of budget
// is roughly 2-4 ns. The coverage lists and the greedy cover of every part are built whatever the
// budget, so that a cover exists even at a budget of 0; the first reduction stops early once the
// budget is spent (the table is then less reduced, the cover still valid).
inline constexpr long long minimal_cover_default_budget = 260'000'000;

// A fraction of a work amount, in integers so that the result depends only on the inputs.
struct work_share {
    long long numerator;
    long long denominator;
    long long of(long long work) const { return work * numerator / denominator; }
};

// A run of subgradient steps on a Lagrangian bound: `iterations` steps at most; the step is scaled
// by `step_scale`, which halves after `stall` steps without a better value; `floor` keeps steps
// from vanishing when the value is already near the target.
struct subgradient_plan {
    int iterations;
    double step_scale;
    int stall;
    double floor;
};

// The Lagrangian heuristic's tuning numbers (cover_lagrangian.cpp describes its phases).
struct lagrangian_params {
    // Work planned per column and per entry of a part: the heuristic's time then grows with the
    // table about as fast as other minimisers' do.
    long long planned_work_per_column = 15'000;
    long long planned_work_per_entry = 100;
    // The bound phase: at most this many subgradient steps, within this share of the work (the
    // dives and rounds that improve the cover need the rest)...
    int bound_steps = 3000;
    work_share bound_share{3, 10};
    // ...with a greedy cover every this many steps, to lower the step's target early...
    int bound_greedy_every = 100;
    // ...and a stop once a window of this many steps raised the bound by less than `stall_gain`.
    int stall_window = 300;
    double stall_gain = 0.05;
    // A dive: subgradient steps per fixing, a greedy cover every this many of them, and the share
    // of the open columns whose greedy rows are fixed next.
    int dive_steps = 30;
    int dive_greedy_every = 30;
    double dive_fix = 0.2;
    // Rounds of dives from the best cover: at most this many; the share of the columns that its
    // fixed rows cover starts at `first_share` and grows by `share_growth` while rounds fail.
    int rounds = 40;
    double first_share = 0.3;
    double share_growth = 1.1;
    // Exact re-solves per round and, on parts the exact search follows, the share of the columns
    // fixed for them and the work of one part re-solved: enough for the small parts that are left,
    // not for a large one.
    int exact_rounds = 6;
    double exact_share = 0.8;
    long long exact_work = 300'000;
    // The extension that large parts get after all of the above, per column: more subgradient
    // steps from the best multipliers, since on a part too large for the exact search the bound is
    // all the proof it can get and the only measure of its gap, and then more exact re-solves
    // around the best cover at the better multipliers.
    long long bound_extension_per_column = 4'000;
    long long resolve_extension_per_column = 3'000;
    // The re-solves of large parts, in the rounds and in the extension, leave larger shares of the
    // columns open, on sparser tables: rows outside the best cover whose reduced cost is above
    // `resolve_reduced_cost_limit` stay out (they are seldom in a better cover), and the work of
    // one part is `resolve_work`. The share left open starts at `first_open`, shrinks by
    // `open_shrink` after a re-solve whose exact search ran out of work on a part and grows by
    // `open_growth` (up to `most_open`) after one that settled every part, so that the parts stay
    // within the exact search's reach whatever the table's density.
    double resolve_reduced_cost_limit = 0.2;
    long long resolve_work = 1'000'000;
    double first_open = 0.4;
    double open_shrink = 0.85;
    double open_growth = 1.05;
    double most_open = 0.8;
    // Step control of the subgradient: every `step_window` steps the scale shrinks when the window
    // found no better bound and grows (up to `largest_step_scale`) when the bound swung by less
    // than `calm_swing`; the direction keeps `deflection` of the last one; the gap of Polyak's step
    // is at least `least_gap` of the target.
    int step_window = 20;
    double deflection = 0.9;
    double first_step_scale = 0.1;
    double step_shrink = 0.7;
    double step_growth = 1.2;
    double largest_step_scale = 2.0;
    double calm_swing = 0.001;
    double least_gap = 1e-3;
};

// The branch and bound over the relaxation: a node's parts of at most `exact_columns` columns go to
// the exact search, with at most `exact_work_per_column` per column each; a larger part's
// relaxation starts from its parent's solution (the first from the part's own) and runs
// `node_first_iterations`, then up to `node_cut_rounds` rounds of cuts and `node_round_iterations`
// more. The search gets `work_per_column` per column of the part: with the cuts carried down
// (below), twice the 120,000 it had before settled 15 of the 29 searches on random 14-variable
// functions at 30% that gave up with that, for 18% more time on those 29 functions. It gets
// `most_work` at most, which the parts of those functions stay below: on random 15-variable
// functions at 30%, whose parts have about 5,000 columns, the work per column alone settled 3
// more of 40 functions than the cap (16 against 13; 9 before the cuts were carried) but its calls
// took up to 2.1 s, against 1.5 s with the cap and before.
struct lp_branching_params {
    long long work_per_column = 240'000;
    long long most_work = 600'000'000;
    int exact_columns = 200;
    long long exact_work_per_column = 20'000;
    int node_first_iterations = 200;
    int node_cut_rounds = 1;
    int node_round_iterations = 200;
    // A node's relaxation over at most `node_zero_half_columns` columns gets the rounds of longer
    // odd sets (`lp_params::zero_half_rounds`) once its bound is within `node_zero_half_gap` of
    // pruning the node, not only within the half a term the part's own relaxation waits for: a
    // node that its bound does not prune is branched on, which costs more than the rounds. On
    // larger nodes the rounds cost more and the work cap buys fewer nodes.
    double node_zero_half_gap = 2.0;
    int node_zero_half_columns = 3000;
    // Nodes deeper than this give up, so that the recursion's stack stays small whatever the
    // table (the searches measured went 18 levels deep at most).
    int most_depth = 200;
    // The root's two branches run at the same time, on two threads, each with all the work left
    // (the second core is idle by then on most tables); a cover from the branch into the cover
    // is preferred, as when they run one after the other.
    bool parallel_root = true;
    // Once a search (each of the root's branches, when they run at the same time) has spent
    // `projection_from` of its work, it gives up when the share of its tree it has settled so
    // far, with the work that took, projects the whole tree to more than `most_projected_work`
    // times its work (0: never): such a search would not end within its work, and the time is
    // better left to the rest of the run. The work can be larger for it: on random 14-variable
    // tables at 30%, this limit with the projection settles a fifth more of the searches than
    // 50,000 per column without it, for a fifth more work.
    double projection_from = 0.4;
    double most_projected_work = 3.0;
    // A node's relaxation starts with the cuts of its parent's whose multiplier is at least this:
    // those that hold the parent's bound up. Each cut slows every iteration down, and the many
    // with small multipliers help the bound little: on random 14-variable functions at 30%,
    // carrying every cut with a positive multiplier settled 18 fewer of the 72 searches that gave
    // up without cuts than this threshold (0.003 and 0.03 settled 6 and 4 fewer), and no longer
    // settled 25 of the 349 that settled without cuts (this threshold: 2).
    double least_carried_multiplier = 0.01;
};

// The linear relaxation of parts of a few hundred columns or more (cover_lp.h): a bound close to
// its optimum, raised by odd-set cuts, and covers (or proofs) from fixing rows by its reduced costs
// and fixing the rows it sets near 1.
struct lp_params {
    // Parts of `least_columns` to `most_columns` columns get it, between the Lagrangian heuristic's
    // rounds and its extension (or the local and exact searches that follow the heuristic on parts
    // small enough for them: where it proves the terms, the exact search is left with the
    // literals; smaller parts the exact search settles alone, and sooner), when the Lagrangian
    // bound leaves a gap of at most `most_lagrangian_gap` to the cover: wider gaps are the
    // relaxation's own (it lies about as far below the cover), which its cuts do not close and
    // where its solution is too fractional to guide the fixing. The fixing of rows near 1 runs
    // only when the relaxation's bound leaves a gap of at most `most_fixing_gap`. Their work is at
    // most `work_per_column` per column of the part for the relaxation and
    // `fixing_work_per_column` for the fixing, on top of the call's budget like the Lagrangian
    // extensions on parts too large for the exact search, out of it (the exact search's share) on
    // the others.
    int least_columns = 200;
    int most_columns = 6000;
    double most_lagrangian_gap = 7.0;
    double most_fixing_gap = 3.5;
    long long work_per_column = 30'000;
    long long fixing_work_per_column = 16'000;
    // Rounds of the primal-dual method: a first one of `first_iterations`, then up to `cut_rounds`
    // more of `round_iterations` each, every one after odd-cycle cuts of the solution so far. The
    // iterate restarts from its average every `restart_every` iterations, where the bound is
    // taken.
    int first_iterations = 600;
    int cut_rounds = 2;
    int round_iterations = 800;
    int restart_every = 200;
    // The cuts: odd cycles of up to `longest_cycle` columns among those the solution covers less
    // than `most_coverage` times, consecutive columns sharing a row above `least_row_value`; a cut
    // must be violated by `least_violation`, and a round adds at most `most_cuts`.
    int longest_cycle = 5;
    double most_coverage = 1.5;
    double least_row_value = 1e-3;
    double least_violation = 0.05;
    int most_cuts = 200;
    // The search for cycles stops after this many steps per entry of the table.
    long long cycle_steps_per_entry = 100;
    // Then, when the bound is at most `zero_half_gap` below the integer that would prove the
    // cover, up to `zero_half_rounds` rounds more whose cuts also come from odd sets of up to
    // `largest_odd_set` columns that an elimination over GF(2) finds; the elimination and then
    // the trial of its sets each stop after `elimination_steps_per_entry` steps per entry of the
    // table (most tables need about 700).
    int zero_half_rounds = 2;
    double zero_half_gap = 0.5;
    int largest_odd_set = 51;
    long long elimination_steps_per_entry = 2000;
    // Fixing by reduced costs, first, while the bound is within `most_reduced_cost_slack` of the
    // best cover less one (further off it rules out too few rows for the exact search to settle
    // the rest); then fixing of the rows near 1: the thresholds tried in turn, first for the best
    // cover's rows alone, then for any row (the lower, the more rows are fixed and the smaller the
    // table left to the exact search, but the likelier that the rows fixed admit no better
    // cover). Both give one search at most `resolve_work_per_column` per column of the part.
    double most_reduced_cost_slack = 0.25;
    std::array<double, 2> cover_fixing_thresholds = {0.5, 0.7};
    std::array<double, 4> fixing_thresholds = {0.85, 0.9, 0.95, 0.8};
    long long resolve_work_per_column = 8'000;
    // A search after the fixing by reduced costs that gives up while the bound is within
    // `most_resolve_slack` of the rows it looks for is followed by a relaxation of the table it
    // searched, with cuts of its own: they raised the bound by a tenth of a term at most on the
    // tables measured, so further off it could prove nothing.
    double most_resolve_slack = 0.1;
    // Last, when the bound rounds up to the best cover's rows less one, the branch and bound over
    // the relaxation (cover_lp_branching.cpp) looks for a cover of that many rows, within
    // `branching.work_per_column` per column of the part, on top of the call's budget like the
    // fixings (not when `branch_with_relaxation` is false).
    lp_branching_params branching = {};
    bool branch_with_relaxation = true;
    // When the branch and bound did not run there (the cover was further from the bound), it
    // runs after the heuristic's second run and the consensus re-solve if the cover is then at
    // most `most_gap_after_runs` rows above the relaxation's bound rounded up, for a cover with a
    // row fewer, and again after each cover it finds: at a gap of two, a cover it finds is a term
    // fewer, and one it proves absent makes the cover minimal.
    int most_gap_after_runs = 2;
};

// The consensus re-solve of large parts (cover_consensus.cpp), once the two runs of the heuristic
// are back and their better cover is not proven: the rows both covers hold are fixed and the exact
// search looks among the rest for a cover with one row fewer; every search that proves there is
// none frees a further `1 / steps` of the shared rows, those the relaxation sets lowest first (or,
// where it did not run, those of highest Lagrangian reduced cost), and leaves out the rows outside
// both covers whose reduced cost is above `reduced_cost_limit`, as the heuristic's wide re-solves
// do. Each search gets at most `step_work_per_column` per column of the table it searches (a search
// that runs out of it ends the re-solve: the tables only grow), and all of them at most
// `work_per_column` per column of the part, on top of the call's budget like the heuristic's
// extensions (and cut like them by a budget that cuts the heuristic's planned work).
struct consensus_params {
    int steps = 20;
    double reduced_cost_limit = 0.2;
    long long step_work_per_column = 20'000;
    long long work_per_column = 10'000;
};

// The neighbourhood re-solve of parts too large for the exact search (cover_neighbourhood.cpp),
// last, while the cover is at least `least_gap` of its rows above the bound: up to `rows` rows of
// the cover at a time, grown breadth first from a seed, are freed and the exact search looks for
// a cover of the columns they alone covered with one row fewer, within `step_work` units. Two
// streams of such searches, of `work` units each, run at the same time, on top of the call's
// budget like the heuristic's extensions (and cut like them by a budget that cuts the heuristic's
// planned work). On 48 random 14-variable functions at 50% (gaps of about 2%) it writes 49 terms
// fewer, for about a sixth more time; on 30 functions whose gaps were below 1% (random ones of 13
// and 14 variables at 40%, 12 at 50% and 15 at 30%, and the 16-variable benchmark files) it found
// one term fewer in all, for about a quarter more time.
struct neighbourhood_params {
    double least_gap = 0.01;
    int rows = 400;
    long long step_work = 20'000'000;
    long long work = 15'000'000;
};

// Every tuning number of the search. The defaults are what the program runs with; a test or a
// measurement may change them, the result is a valid cover whatever they are.
struct minimal_cover_params {
    // Deterministic limit on the work of the whole call, the extensions of large parts apart (see
    // minimal_cover_default_budget).
    long long work_budget = minimal_cover_default_budget;
    // Parts with more columns get no exact search: it would not finish, so the Lagrangian heuristic
    // gets most of their share instead.
    int exact_column_limit = 1000;
    // Parts with more columns, and every part too large for the exact search, are large parts: the
    // Lagrangian heuristic gets the large parts' share and work, its extensions, the second run and
    // the consensus re-solve, and the local search does not run; the exact search still follows on
    // those it takes. The heuristic finds covers there that the exact search does not find in its
    // work: on random 11-variable functions at 50%, whose parts have 560 to 850 columns, 14 terms
    // fewer over 60 functions and 5 more proven (held-out seeds; 18 fewer and 6 more where chosen,
    // no gain from 300 or 450 columns up instead on random 10- to 13-variable functions).
    int large_part_columns = 600;
    // Parts with fewer columns skip the Lagrangian heuristic: the exact search settles them faster.
    int lagrangian_part_columns = 16;
    // The Lagrangian heuristic's share of a part's work when the exact search follows: the
    // heuristic finds the bound and a good start, the search needs the rest.
    work_share lagrangian_share{1, 4};
    // Its share on a large part, where, above `exact_column_limit`, nothing else follows...
    work_share large_part_lagrangian_share{3, 4};
    // ...and at least this much work there, when the share allows: large parts need long runs.
    long long large_part_work = 60'000'000;
    // Parts with fewer columns skip the local search: the exact search alone is quicker there.
    int local_search_columns = 16;
    // The local search's share of the part's work left after the Lagrangian heuristic...
    work_share local_search_share{1, 4};
    // ...and at most this much per column: it finds its covers early or not at all.
    long long local_search_work_per_column = 2000;
    // Members of the cover the local search samples to choose the one to swap out.
    int local_search_samples = 48;
    // A local search step costs about this many times what its list walks count; the factor keeps
    // its work close to time.
    long long local_search_step_cost = 2;
    // Nodes of the exact search with fewer columns do with the independent-column bound: the
    // Lagrangian bound costs more than it saves there.
    int node_lagrangian_columns = 10;
    // Subgradient steps at a part's root (no warm start): bolder and longer...
    subgradient_plan root_ascent{1000, 2.0, 20, 0.0};
    // ...than at the search's nodes, which start from their parent's multipliers.
    subgradient_plan node_ascent{200, 1.0, 15, 0.02};
    // The Lagrangian heuristic's own.
    lagrangian_params lagrangian = {};
    // Large parts also get a second run of the heuristic at the same
    // time, on a thread of its own, with these tuning numbers (longer dives, larger re-solves),
    // and keep the better cover and bound. Where the heuristic ends depends on its path more than
    // on its work: on dense random functions two paths find about one term fewer than either.
    bool second_run = true;
    lagrangian_params second_lagrangian = {.dive_steps = 50, .resolve_work = 2'000'000};
    // The linear relaxation's.
    lp_params lp = {};
    // The consensus re-solve's.
    consensus_params consensus = {};
    // The neighbourhood re-solve's.
    neighbourhood_params neighbourhood = {};
};

// Optional figures about one call, for measurement tools.
struct minimal_cover_stats {
    int unique_primes = 0;     // primes after removing exact duplicates and don't-care-only terms
    int essential = 0;         // terms fixed by the reduction (essential at some round)
    int core_rows = 0;         // primes left in the cyclic core
    int core_columns = 0;      // care minterms left in the cyclic core
    int components = 0;        // independent parts of the core
    int largest_component = 0; // columns of the largest part
    int proven_components = 0; // parts solved exactly
    int heuristic_terms = 0;   // terms after greedy + redundancy removal, before improvement
    int lower_bound = 0;       // the result's terms_lower_bound
    int relaxation_cuts = 0;   // odd-set cuts added to the linear relaxations
    long long relaxation_work = 0; // units the relaxations spent, and then their fixing
    long long fixing_work = 0;
    long long second_run_work = 0;    // units the second runs of the heuristic spent
    long long consensus_work = 0;     // units the consensus re-solves spent
    long long branching_work = 0;     // units the branch and bound over the relaxation spent
    long long neighbourhood_work = 0; // units the neighbourhood re-solves spent
    long long work_used = 0;          // budget units spent
};

// Chooses a subset of `primes` covering every minterm in `care` with the fewest terms and, among
// those, the fewest literals (variables - popcount(dash) per term).
// primes: the prime implicants in table order (may contain exact duplicates; the earliest is used).
// care: the distinct care minterms; each must be covered by at least one prime, or
//   std::invalid_argument is thrown naming the first one that is not.
// params.work_budget: deterministic limit on search work across the whole call, to which each large
//   part adds its extension (lagrangian_params); when it runs out the
//   best cover found so far is returned with proven_minimal false. The result depends only on the
//   inputs.
minimal_cover_result minimal_cover(const std::vector<cube>& primes,
                                   const std::vector<std::uint16_t>& care, int variables,
                                   const minimal_cover_params& params = {},
                                   minimal_cover_stats* stats = nullptr);
