// Minimum cover of the prime implicant table.
//
// Essential primes and row/column dominance shrink the table to its cyclic core, which splits into
// independent parts (cover_reduce.cpp, cover_partition.cpp). Every part first gets a greedy cover
// (cover_greedy.cpp), so that a valid answer exists at any budget, and an independent-column bound
// (cover_bounds.cpp). Then, part by part, smallest first: the Lagrangian heuristic
// (cover_lagrangian.cpp: a lower bound on the terms and a cover near it; on a part of a few hundred
// columns or more it is interrupted before its extension by the linear relaxation with its cuts,
// fixings and branch and bound, cover_lp.h; on a large part (minimal_cover_params) a second run
// with other tuning numbers goes on at the same time on a thread of its own, and a re-solve around
// the rows the two runs' covers share follows them, cover_consensus.cpp; on a part too large for
// the exact search, a re-solve of the cover's neighbourhoods comes last while the cover is well
// above the bound, cover_neighbourhood.cpp), a weighted local search for fewer terms
// (cover_local_search.cpp), and an exact search in two stages, the least number of terms and then
// the fewest literals among covers of exactly that many terms (cover_exact.cpp). Each step runs
// only when the ones before it left the part unproven, and the cheap ones come first so that the
// expensive ones start from their bound and incumbent. When a large part leaves the joined cover
// above the bound, reduce and expand rounds over the whole table come last
// (cover_reduce_expand.cpp). All work is charged to one deterministic budget; nothing depends on
// the clock.
//
// Parts too large for the exact search (minimal_cover_params::exact_column_limit) get none: it
// would not finish, so the heuristic gets most of their share instead. They and the parts above
// `large_part_columns` are large parts: the heuristic gets the large parts' share and work, its
// extensions, the second run and the consensus re-solve, and the local search does not run; the
// exact search still follows on those it takes, since the heuristic finds covers there that the
// exact search does not find in its work. The tuning numbers are in minimal_cover_params.h, the
// measurements behind them in docs/cover_tuning.md.
#include "minimal_cover.h"

#include "cover_internal.h"
#include "cover_lagrangian.h"
#include "cover_lp.h"
#include "parallel_run.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace cover_detail;

// The covering table of a call and the prime each of its rows stands for.
struct prime_table {
    table t;
    std::vector<int> prime_of; // row -> index into the primes
};

// The first copy of each distinct prime, in the primes' order.
std::vector<int> first_copies(const std::vector<cube>& primes)
{
    std::vector<std::pair<std::uint32_t, int>> keyed(primes.size());
    for (std::size_t i = 0; i < primes.size(); ++i)
        keyed[i] = {primes[i].key(), static_cast<int>(i)};
    std::sort(keyed.begin(), keyed.end());
    std::vector<int> firsts;
    for (std::size_t i = 0; i < keyed.size(); ++i)
        if (i == 0 || keyed[i].first != keyed[i - 1].first)
            firsts.push_back(keyed[i].second);
    std::sort(firsts.begin(), firsts.end());
    return firsts;
}

// The table of rows given by their sorted column lists, keeping the rows that cover a column, each
// standing for its index in `row_of`. The lists are sized exactly before they are filled: on the
// densest functions they hold tens of millions of entries, and growing them by doubling would leave
// up to half of that unused. Throws std::invalid_argument naming `column_name(c)` when column c has
// no row: no cover exists then.
template <class ColumnName>
prime_table table_of_rows(std::vector<std::vector<int>> row_columns, std::vector<int> row_of,
                          std::vector<int> literals, int columns, ColumnName column_name)
{
    prime_table rows;
    std::vector<int> column_length(static_cast<std::size_t>(columns), 0);
    std::size_t kept = 0;
    for (std::size_t r = 0; r < row_columns.size(); ++r) {
        if (row_columns[r].empty())
            continue;
        assert(std::is_sorted(row_columns[r].begin(), row_columns[r].end()));
        for (int c : row_columns[r]) {
            assert(0 <= c && c < columns);
            ++column_length[static_cast<std::size_t>(c)];
        }
        if (kept != r) { // a vector moved onto itself would be left empty
            row_columns[kept] = std::move(row_columns[r]);
            row_of[kept] = row_of[r];
            literals[kept] = literals[r];
        }
        ++kept;
    }
    row_columns.resize(kept);
    row_of.resize(kept);
    literals.resize(kept);
    rows.t.cr.resize(static_cast<std::size_t>(columns));
    for (std::size_t c = 0; c < rows.t.cr.size(); ++c)
        rows.t.cr[c].reserve(static_cast<std::size_t>(column_length[c]));
    for (std::size_t r = 0; r < row_columns.size(); ++r)
        for (int c : row_columns[r])
            rows.t.cr[static_cast<std::size_t>(c)].push_back(static_cast<int>(r));
    rows.t.rc = std::move(row_columns);
    rows.t.lits = std::move(literals);
    rows.prime_of = std::move(row_of);
    for (int c = 0; c < rows.t.cols(); ++c)
        if (rows.t.cr[c].empty())
            throw std::invalid_argument("minimal_cover: " + column_name(c) + " has no prime");
    return rows;
}

// Columns: the distinct care minterms in the order given. Rows: the first copy of each distinct
// prime that covers a care minterm, in the primes' order.
prime_table build_table(const std::vector<cube>& primes, const std::vector<std::uint16_t>& care,
                        int variables)
{
    std::vector<int> col_of(1 << 16, -1);
    std::vector<std::uint16_t> minterm_of; // column -> minterm
    for (std::uint16_t m : care)
        if (col_of[m] < 0) {
            col_of[m] = static_cast<int>(minterm_of.size());
            minterm_of.push_back(m);
        }
    std::vector<std::vector<int>> row_columns;
    std::vector<int> row_of;
    std::vector<int> literals;
    for (int p : first_copies(primes)) {
        assert((primes[p].val & primes[p].dash) == 0);
        std::vector<int> cols;
        primes[p].for_each_minterm([&](std::uint16_t m) {
            if (col_of[m] >= 0)
                cols.push_back(col_of[m]);
        });
        if (cols.empty())
            continue;
        std::sort(cols.begin(), cols.end());
        cols.shrink_to_fit();
        row_columns.push_back(std::move(cols));
        row_of.push_back(p);
        literals.push_back(primes[p].literals(variables));
    }
    return table_of_rows(std::move(row_columns), std::move(row_of), std::move(literals),
                         static_cast<int>(minterm_of.size()),
                         [&](int c) { return "care minterm " + std::to_string(minterm_of[c]); });
}

// The entries of a table: the columns of all its rows.
long long entries_of(const table& t)
{
    long long entries = 0;
    for (const std::vector<int>& columns : t.rc)
        entries += static_cast<long long>(columns.size());
    return entries;
}

// One part of the cyclic core and what is known about it; run() takes it through the search's
// steps, each only while the part is still unproven.
class part_search {
public:
    part_search(const table& t, const minimal_cover_params& params, work_meter& meter)
        : t_(t), params_(params), meter_(meter), too_large_(t.cols() > params.exact_column_limit),
          large_(too_large_ || t.cols() > params.large_part_columns)
    {
        cover_ = most_columns_first_cover(t, meter);
        remove_redundant(t, cover_);
        heuristic_terms_ = static_cast<int>(cover_.size());
        bound_ = independent_column_bound(t, meter);
    }

    // `parts_left`: this part and those after it, which share the budget left equally.
    void run(int parts_left)
    {
        parts_left_ = parts_left;
        const long long share = meter_.left() / parts_left;
        const long long part_start = meter_.used;
        term_bound_ = bound_.terms;
        update_proofs();
        if (!terms_proven_ && t_.cols() >= params_.lagrangian_part_columns)
            run_lagrangian_heuristic(share);
        if (!proven_ && !terms_proven_ && t_.cols() >= params_.local_search_columns && !large_)
            run_local_search(std::max(0LL, share - (meter_.used - part_start)));
        if (!proven_ && !too_large_)
            run_exact_search(meter_.used + meter_.left() / parts_left);
        if (!proven_)
            improve_literals(t_, cover_, meter_);
        if (proven_ || terms_proven_)
            term_bound_ = static_cast<long long>(cover_.size());
        assert(term_bound_ <= static_cast<long long>(cover_.size()));
    }

    const std::vector<int>& cover() const { return cover_; }
    int heuristic_terms() const { return heuristic_terms_; }
    long long term_bound() const { return term_bound_; }
    bool proven() const { return proven_; }
    bool terms_proven() const { return terms_proven_; }
    int relaxation_cuts() const { return relaxation_cuts_; }
    long long relaxation_work() const { return relaxation_work_; }
    long long fixing_work() const { return fixing_work_; }
    long long second_run_work() const { return second_run_work_; }
    long long consensus_work() const { return consensus_work_; }
    long long neighbourhood_work() const { return neighbourhood_work_; }
    long long branching_work() const { return branching_work_; }

private:
    void update_proofs()
    {
        terms_proven_ = static_cast<long long>(cover_.size()) <= term_bound_;
        proven_ = cost_of(t_, cover_) <= bound_;
    }

    // A lower bound on the part's terms and a cover near it, with the work it plans for the
    // part's size: a small share of the part's work on a small part, where the exact search
    // follows, a large one on a large part.
    void run_lagrangian_heuristic(long long share)
    {
        const long long planned = lagrangian_planned_work(t_, params_.lagrangian);
        lagrangian_budget work;
        if (large_) {
            const long long wanted = std::max(planned, params_.large_part_work);
            work.work = std::min(params_.large_part_lagrangian_share.of(share), wanted);
            // The extensions come on top of the call's budget, so the parts after this one keep
            // their share; they shrink with a budget that cuts the part's planned work.
            const work_share granted{work.work, std::max(1LL, wanted)};
            work.bound_extension =
                granted.of(params_.lagrangian.bound_extension_per_column * t_.cols());
            work.resolve_extension =
                granted.of(params_.lagrangian.resolve_extension_per_column * t_.cols());
            meter_.budget += work.bound_extension + work.resolve_extension;
            work.wide_resolves = true;
            relaxation_share_ = granted;
        } else {
            work.work = std::min(params_.lagrangian_share.of(share), planned);
        }
        const minimal_cover_params& params = params_;
        const exact_cover_fn exact = [&params](const table& sub, long long max_rows,
                                               long long limit, std::vector<int>& out,
                                               work_meter& meter) {
            return fewest_terms_cover(sub, max_rows, limit, out, meter, params);
        };
        // Parts in the relaxation's range get it before the extension, which it often makes
        // unnecessary, and before the exact search, which it often leaves only the literals.
        const interlude_fn relax = [this](std::vector<int>& cover, double bound) {
            return relax_and_fix(cover, bound);
        };
        const bool relaxed =
            t_.cols() >= params_.lp.least_columns && t_.cols() <= params_.lp.most_columns;
        // The second run on a thread of its own, with a meter of its own, from the same start:
        // where the heuristic ends depends on its path more than on its work, and two paths end
        // lower than one.
        const std::vector<int> second_start = cover_;
        work_meter second_meter{std::numeric_limits<long long>::max()};
        lagrangian_result other;
        std::optional<parallel_run> second;
        if (large_ && params_.second_run && entries_of(t_) <= params_.second_run_most_entries)
            second.emplace([this, &second_start, work, &exact, &second_meter, &other] {
                other = lagrangian_cover(t_, second_start, work, second_meter, exact,
                                         params_.second_lagrangian);
            });
        const lagrangian_result found = lagrangian_cover(
            t_, cover_, work, meter_, exact, params_.lagrangian, relaxed ? relax : interlude_fn{});
        raise_term_bound(found.bound);
        raise_term_bound(relaxation_bound_);
        if (found.cover.size() < cover_.size())
            cover_ = found.cover;
        if (second) {
            // On top of the budget, like the extensions: the first run's path stays the same.
            second->join();
            second_run_work_ = second_meter.used;
            meter_.budget += second_run_work_;
            meter_.spend(second_run_work_);
            raise_term_bound(other.bound);
            if (other.cover.size() < cover_.size())
                cover_ = other.cover;
            if (static_cast<long long>(cover_.size()) > term_bound_)
                resolve_consensus(found, other);
        }
        branch_after_runs();
        if (too_large_ && leaves_room_for_neighbourhoods())
            resolve_neighbourhoods();
        improve_literals(t_, cover_, meter_);
        update_proofs();
    }

    // The linear relaxation with odd-set cuts, when the Lagrangian bound leaves a gap narrow
    // enough for it (wider gaps are the relaxation's own, as it lies about as far below the cover:
    // its cuts do not close them, and its solution is too fractional to guide the fixing): a bound
    // near its optimum, returned, and then, when that does not prove `cover`, the fixings: by its
    // reduced costs, which may prove `cover` (the bound returned is then its size) or find a
    // smaller one, and, when that settles nothing and the gap left is narrow enough for it, of the
    // rows it sets near 1. Their work is planned in the share of its plan that the Lagrangian
    // heuristic was granted, and charged as `charge_relaxation` says.
    double relax_and_fix(std::vector<int>& cover, double lagrangian_bound)
    {
        const double rows = static_cast<double>(cover.size());
        if (rows - lagrangian_bound > params_.lp.most_lagrangian_gap)
            return lagrangian_bound;
        const long long cols = t_.cols();
        long long work = 0;
        const lp_relaxation lp =
            solve_relaxation(t_, static_cast<long long>(cover.size()), params_.lp,
                             relaxation_allowance(params_.lp.work_per_column * cols), work);
        charge_relaxation(work);
        relaxation_work_ = work;
        relaxation_cuts_ = lp.cuts;
        relaxation_bound_ = lp.bound;
        relaxation_ = lp;
        const auto gap = [&] { return static_cast<double>(cover.size()) - lp.bound; };
        const auto proven = [&] {
            return std::ceil(lp.bound - 1e-6) >= static_cast<double>(cover.size());
        };
        if (proven())
            return lp.bound;
        work_meter local{relaxation_allowance(params_.lp.fixing_work_per_column * cols)};
        bool settled = settle_by_reduced_costs(t_, lp, cover, params_, relaxation_share_, local);
        // One cover with fewer rows is what the fixing finds at best: a second one would need
        // the gap that is left, and the search seldom finds it before its work runs out.
        if (!settled && !proven() && gap() <= params_.lp.most_fixing_gap)
            fewer_rows_by_lp_fixing(t_, lp.x, cover, params_, local);
        charge_relaxation(local.used);
        fixing_work_ = local.used;
        if (!settled && !proven())
            settled = branch_over_relaxation(cover, lp);
        if (settled)
            relaxation_bound_ = static_cast<double>(cover.size());
        return relaxation_bound_;
    }

    // When the relaxation's bound rounds up to `cover`'s rows less one, the branch and bound looks
    // for a cover of that many rows: one it finds meets the bound, and one it proves absent makes
    // `cover` minimal. Either settles the part (the result).
    bool branch_over_relaxation(std::vector<int>& cover, const lp_relaxation& lp)
    {
        if (!params_.lp.branch_with_relaxation || rows_above_relaxation(cover, lp) != 1)
            return false;
        return branch_for_a_row_fewer(cover, lp) != row_limit_search::gave_up;
    }

    // The branch and bound once more after the heuristic's runs and the re-solve, which often
    // bring the cover closer to the relaxation's bound than it was when the relaxation ran: while
    // the part is unproven and the cover is at most `most_gap_after_runs` rows above the bound
    // rounded up, a search for a cover with a row fewer. Only where the relaxation ran and the
    // branch and bound did not: a search that gave up there would give up again.
    void branch_after_runs()
    {
        if (!relaxation_ || branched_)
            return;
        while (static_cast<long long>(cover_.size()) > term_bound_ &&
               rows_above_relaxation(cover_, *relaxation_) <= params_.lp.most_gap_after_runs) {
            const long long rows = static_cast<long long>(cover_.size());
            const row_limit_search outcome = branch_for_a_row_fewer(cover_, *relaxation_);
            if (outcome == row_limit_search::none)
                raise_term_bound(static_cast<double>(rows));
            if (outcome != row_limit_search::found)
                return;
            // At a gap of one the cover found meets the bound; at two it may hold a row that the
            // others cover.
            remove_redundant(t_, cover_);
        }
    }

    // The work a step of the relaxation (its solution, fixings, branch and bound) may spend of the
    // `planned` units it plans for the whole part. On a part too large for the exact search it
    // gets their share that the heuristic was granted, on top of the call's budget like the
    // extensions. On a part the exact search takes, it gets them out of the budget, no more than
    // the part's share of what is left (each of the branch and bound's two root branches may
    // spend that): the exact search, which would spend that work otherwise, settles what the
    // relaxation leaves, and the call's work stays about what it was without it.
    long long relaxation_allowance(long long planned) const
    {
        return too_large_ ? relaxation_share_.of(planned)
                          : std::min(planned, meter_.left() / parts_left_);
    }

    void charge_relaxation(long long work)
    {
        if (too_large_)
            meter_.budget += work;
        meter_.spend(work);
    }

    // How many rows `cover` has above the relaxation's bound rounded up.
    static long long rows_above_relaxation(const std::vector<int>& cover, const lp_relaxation& lp)
    {
        return static_cast<long long>(cover.size()) -
               static_cast<long long>(std::ceil(lp.bound - 1e-6));
    }

    // The branch and bound for a cover of `cover`'s rows less one, which replaces `cover` when
    // found. Its work is planned and charged as the relaxation's.
    row_limit_search branch_for_a_row_fewer(std::vector<int>& cover, const lp_relaxation& lp)
    {
        branched_ = true;
        const long long limit = relaxation_allowance(std::min(
            params_.lp.branching.most_work, params_.lp.branching.work_per_column * t_.cols()));
        long long work = 0;
        std::vector<int> found;
        const row_limit_search outcome = cover_by_lp_branching(
            t_, lp, static_cast<long long>(cover.size()) - 1, params_, limit, found, work);
        charge_relaxation(work);
        branching_work_ += work;
        if (outcome == row_limit_search::found)
            cover = std::move(found);
        return outcome;
    }

    // The re-solve around the rows that the two runs' covers share, guided by the relaxation where
    // it ran (its solution and reduced costs are the better guide) and by the first run's
    // multipliers elsewhere. On top of the call's budget, like the extensions, and in the same
    // share of its plan.
    void resolve_consensus(const lagrangian_result& first, const lagrangian_result& second)
    {
        consensus_guide guide;
        if (relaxation_) {
            guide.keep_score = relaxation_->x;
            guide.reduced = relaxation_->reduced;
        } else {
            guide.reduced = first.reduced;
            guide.keep_score.resize(first.reduced.size());
            std::transform(first.reduced.begin(), first.reduced.end(), guide.keep_score.begin(),
                           [](double reduced) { return -reduced; });
        }
        long long work = 0;
        const long long limit = relaxation_share_.of(params_.consensus.work_per_column * t_.cols());
        fewer_rows_from_consensus(t_, first.cover, second.cover, guide, params_.consensus, params_,
                                  limit, cover_, work);
        meter_.budget += work;
        meter_.spend(work);
        consensus_work_ = work;
    }

    // Whether the cover is at least `least_gap` of its rows above the bound: nearer the bound the
    // re-solve seldom finds a smaller cover.
    bool leaves_room_for_neighbourhoods() const
    {
        const auto rows = static_cast<double>(cover_.size());
        const double gap = rows - static_cast<double>(term_bound_);
        return gap > 0 && gap >= params_.neighbourhood.least_gap * rows;
    }

    // The neighbourhood re-solve, on top of the call's budget like the extensions, and in the same
    // share of its plan.
    void resolve_neighbourhoods()
    {
        neighbourhood_params granted = params_.neighbourhood;
        granted.work = relaxation_share_.of(granted.work);
        if (granted.work <= 0)
            return;
        long long work = 0;
        fewer_rows_by_neighbourhoods(t_, granted, params_, cover_, work);
        meter_.budget += work;
        meter_.spend(work);
        neighbourhood_work_ = work;
    }

    void raise_term_bound(double bound)
    {
        term_bound_ = std::max(term_bound_, static_cast<long long>(std::ceil(bound - 1e-6)));
    }

    void run_local_search(long long work_left)
    {
        const long long work = std::min(params_.local_search_share.of(work_left),
                                        params_.local_search_work_per_column * t_.cols());
        cover_ = fewer_rows_by_local_search(t_, cover_, work, params_.local_search_samples,
                                            params_.local_search_step_cost, meter_);
        remove_redundant(t_, cover_);
        improve_literals(t_, cover_, meter_);
        update_proofs();
    }

    void run_exact_search(long long limit)
    {
        exact_outcome outcome = exact_minimum(t_, cover_, terms_proven_, limit, meter_, params_);
        if (outcome.terms_settled) {
            terms_proven_ = true;
            cover_ = std::move(outcome.cover);
        }
        proven_ = outcome.finished;
    }

    const table& t_;
    const minimal_cover_params& params_;
    work_meter& meter_;
    const bool too_large_; // no exact search: it would not finish
    const bool large_;     // the large parts' heuristic (minimal_cover_params::large_part_columns)
    std::vector<int> cover_;
    int heuristic_terms_ = 0;
    cover_cost bound_;          // the independent-column bound
    long long term_bound_ = 0;  // no cover of the part has fewer terms
    bool proven_ = false;       // no cover of the part is smaller than cover_
    bool terms_proven_ = false; // none has fewer terms
    // The share of its planned work that the Lagrangian heuristic got on a large part; the
    // relaxation's work on a part too large for the exact search is planned in the same share.
    work_share relaxation_share_{1, 1};
    int parts_left_ = 1;          // this part and those after it, which share the budget left
    double relaxation_bound_ = 0; // the relaxation's bound, before rounding up (0 when none)
    std::optional<lp_relaxation> relaxation_; // the relaxation, where it ran
    bool branched_ = false;                   // whether the branch and bound ran
    int relaxation_cuts_ = 0;
    long long relaxation_work_ = 0, fixing_work_ = 0, second_run_work_ = 0, consensus_work_ = 0;
    long long branching_work_ = 0, neighbourhood_work_ = 0;
};

// The greedy cover and bound of every part, before any part's search.
std::vector<part_search> start_every_part(const std::vector<part>& parts,
                                          const minimal_cover_params& params, work_meter& meter)
{
    std::vector<part_search> searches;
    searches.reserve(parts.size());
    for (const part& p : parts)
        searches.emplace_back(p.t, params, meter);
    return searches;
}

// The reduce and expand rounds over the whole table, from the parts' covers and the rows the
// reduction took: those rows are essential only once dominated rows are gone, and the rounds may
// trade them for the rows that dominance dropped. On top of the call's budget, like the large
// parts' extensions.
void improve_by_reduce_expand(const table& t, std::vector<int>& cover,
                              const minimal_cover_params& params, work_meter& meter)
{
    work_meter local{std::numeric_limits<long long>::max()};
    std::vector<int> found = fewer_rows_by_reduce_expand(
        t, cover, params.reduce_expand, params.reduce_expand.work_per_entry * entries_of(t), local);
    meter.budget += local.used;
    meter.spend(local.used);
    if (cost_of(t, found) < cost_of(t, cover))
        cover = std::move(found);
}

// The essential rows and the parts' covers as indices into the primes, after the reduce and expand
// rounds where a large part left them above the bound; proven when every part is, and the term
// bound the essential terms plus the parts' bounds.
minimal_cover_result combine(const prime_table& rows, const reduction& core,
                             const std::vector<part>& parts,
                             const std::vector<part_search>& searches,
                             const minimal_cover_params& params, work_meter& meter)
{
    minimal_cover_result result{{}, true, true, static_cast<int>(core.taken.size())};
    std::vector<int> chosen_rows = core.taken;
    bool large = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const part_search& search = searches[i];
        result.terms_lower_bound += static_cast<int>(search.term_bound());
        result.proven_minimal = result.proven_minimal && search.proven();
        result.terms_proven_minimal =
            result.terms_proven_minimal && (search.proven() || search.terms_proven());
        large = large || parts[i].t.cols() > params.large_part_columns;
        for (int r : search.cover())
            chosen_rows.push_back(parts[i].parent_row[r]);
    }
    const auto rows_meet_bound = [&] {
        return static_cast<int>(chosen_rows.size()) <= result.terms_lower_bound;
    };
    if (large && params.reduce_expand.work_per_entry > 0 && !result.terms_proven_minimal &&
        !rows_meet_bound())
        improve_by_reduce_expand(rows.t, chosen_rows, params, meter);
    result.terms_proven_minimal = result.terms_proven_minimal || rows_meet_bound();
    for (int r : chosen_rows)
        result.chosen.push_back(rows.prime_of[r]);
    std::sort(result.chosen.begin(), result.chosen.end());
    assert(std::adjacent_find(result.chosen.begin(), result.chosen.end()) == result.chosen.end());
    return result;
}

minimal_cover_stats figures_of(const prime_table& rows, const reduction& core,
                               const std::vector<part>& parts,
                               const std::vector<part_search>& searches,
                               const minimal_cover_result& result, const work_meter& meter)
{
    minimal_cover_stats figures;
    figures.unique_primes = rows.t.rows();
    figures.essential = static_cast<int>(core.taken.size());
    figures.components = static_cast<int>(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        figures.core_rows += parts[i].t.rows();
        figures.core_columns += parts[i].t.cols();
        figures.largest_component = std::max(figures.largest_component, parts[i].t.cols());
        figures.heuristic_terms += searches[i].heuristic_terms();
        figures.proven_components += searches[i].proven() ? 1 : 0;
        figures.relaxation_cuts += searches[i].relaxation_cuts();
        figures.relaxation_work += searches[i].relaxation_work();
        figures.fixing_work += searches[i].fixing_work();
        figures.second_run_work += searches[i].second_run_work();
        figures.consensus_work += searches[i].consensus_work();
        figures.branching_work += searches[i].branching_work();
        figures.neighbourhood_work += searches[i].neighbourhood_work();
    }
    figures.lower_bound = result.terms_lower_bound;
    figures.work_used = meter.used;
    return figures;
}

// Greedy covers and bounds for every part first, so that a valid cover exists whatever the budget;
// then each part in turn, smallest first, with an equal split of the budget still left, so that
// unused work flows to later parts.
minimal_cover_result solve(const prime_table& rows, const minimal_cover_params& params,
                           minimal_cover_stats* stats)
{
    work_meter meter{params.work_budget};
    // The first reduction and the split charge their own meter when they have one.
    work_meter first_steps{params.first_reduction_work};
    work_meter& first = params.first_reduction_work > 0 ? first_steps : meter;
    const reduction core = reduce(rows.t, first);
    const std::vector<part> parts = split(rows.t, core.row_alive, core.col_alive, first);
    // The search's budget grows with what is left to search, when the caller asks for that.
    if (params.work_per_core_entry > 0) {
        long long core_entries = 0;
        for (const part& p : parts)
            core_entries += entries_of(p.t);
        meter.budget = std::max(meter.budget, params.work_per_core_entry * core_entries);
    }
    std::vector<part_search> searches = start_every_part(parts, params, meter);
    for (std::size_t i = 0; i < searches.size(); ++i)
        searches[i].run(static_cast<int>(searches.size() - i));
    const long long before_rounds = meter.used;
    const minimal_cover_result result = combine(rows, core, parts, searches, params, meter);
    if (stats) {
        *stats = figures_of(rows, core, parts, searches, result, meter);
        stats->reduce_expand_work = meter.used - before_rounds;
    }
    return result;
}

} // namespace

minimal_cover_result minimal_cover(const std::vector<cube>& primes,
                                   const std::vector<std::uint16_t>& care, int variables,
                                   const minimal_cover_params& params, minimal_cover_stats* stats)
{
    return solve(build_table(primes, care, variables), params, stats);
}

minimal_cover_result minimal_table_cover(std::vector<std::vector<int>> row_columns,
                                         std::vector<int> row_literals, int columns,
                                         const minimal_cover_params& params,
                                         minimal_cover_stats* stats)
{
    assert(row_columns.size() == row_literals.size());
    std::vector<int> row_of(row_columns.size());
    for (std::size_t r = 0; r < row_of.size(); ++r)
        row_of[r] = static_cast<int>(r);
    return solve(table_of_rows(std::move(row_columns), std::move(row_of), std::move(row_literals),
                               columns, [](int c) { return "column " + std::to_string(c); }),
                 params, stats);
}
