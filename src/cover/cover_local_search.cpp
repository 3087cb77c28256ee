// Weighted local search for fewer rows (unicost set cover).
//
// Once a cover of size k is known the search keeps k-1 rows and swaps one out and one in per step,
// guided by column weights that grow while a column stays uncovered; a removed row may only return
// after a neighbouring row changed (configuration checking), which prevents short cycles. It proves
// nothing and only ever returns a cover no larger than its start, so it runs after the Lagrangian
// heuristic (which supplies the bound that may make it unnecessary) and before the exact search
// (which a smaller incumbent speeds up). Its random choices come from a generator seeded by the
// table's size, so the result depends only on the table.
#include "cover_internal.h"
#include "cover_random.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace cover_detail {

namespace {

// A row's score is the weight its addition would cover minus, for a member, the weight its removal
// would uncover (kept negated for members); rows of higher score, then older ones, are preferred.
class local_search {
public:
    local_search(const table& t, const std::vector<int>& start, int samples)
        : t_(t), samples_(samples), weight_(t.cols(), 1), times_covered_(t.cols(), 0),
          score_(t.rows(), 0), age_(t.rows(), 0), member_(t.rows(), 0), may_return_(t.rows(), 1),
          member_pos_(t.rows(), -1), uncovered_pos_(t.cols(), -1),
          random_(0x51ED2701ULL ^ (static_cast<std::uint64_t>(t.rows()) << 20) ^
                  static_cast<std::uint64_t>(t.cols())),
          best_(start)
    {
        for (int r : start) {
            member_[r] = 1;
            member_pos_[r] = static_cast<int>(members_.size());
            members_.push_back(r);
            for (int c : t.rc[r])
                ++times_covered_[c];
        }
        for (int r : start)
            for (int c : t.rc[r])
                if (times_covered_[c] == 1)
                    score_[r] -= weight_[c];
    }

    // Steps until their work reaches `work_limit`; returns the best cover, rows ascending.
    std::vector<int> run(long long work_limit, long long step_cost, work_meter& meter)
    {
        drop_best_member();
        const long long start_work = work_;
        while (step_cost * (work_ - start_work) < work_limit) {
            ++now_;
            if (uncovered_.empty()) {
                best_ = members_;
                if (members_.size() <= 1)
                    break;
                drop_best_member();
                continue;
            }
            const int removed = remove_sampled_member();
            add_row_for_random_column(removed);
            raise_uncovered_weights();
        }
        if (uncovered_.empty() && members_.size() < best_.size())
            best_ = members_;
        meter.spend(step_cost * work_);
        std::sort(best_.begin(), best_.end());
        return best_;
    }

private:
    bool preferred(int a, int b) const
    {
        return b < 0 || score_[a] > score_[b] || (score_[a] == score_[b] && age_[a] < age_[b]);
    }

    void add_row(int r)
    {
        member_[r] = 1;
        member_pos_[r] = static_cast<int>(members_.size());
        members_.push_back(r);
        for (int c : t_.rc[r]) {
            if (times_covered_[c] == 0) {
                for (int k : t_.cr[c])
                    if (k != r)
                        score_[k] -= weight_[c];
                const int p = uncovered_pos_[c];
                uncovered_[p] = uncovered_.back();
                uncovered_pos_[uncovered_[p]] = p;
                uncovered_.pop_back();
                uncovered_pos_[c] = -1;
            } else if (times_covered_[c] == 1) {
                for (int k : t_.cr[c])
                    if (member_[k] && k != r) {
                        score_[k] += weight_[c];
                        break;
                    }
            }
            ++times_covered_[c];
            for (int k : t_.cr[c])
                may_return_[k] = 1;
            work_ += static_cast<long long>(t_.cr[c].size());
        }
        score_[r] = -score_[r];
        age_[r] = now_;
    }

    void remove_row(int r)
    {
        member_[r] = 0;
        const int p = member_pos_[r];
        members_[p] = members_.back();
        member_pos_[members_[p]] = p;
        members_.pop_back();
        member_pos_[r] = -1;
        for (int c : t_.rc[r]) {
            --times_covered_[c];
            if (times_covered_[c] == 0) {
                for (int k : t_.cr[c])
                    if (k != r)
                        score_[k] += weight_[c];
                uncovered_pos_[c] = static_cast<int>(uncovered_.size());
                uncovered_.push_back(c);
            } else if (times_covered_[c] == 1) {
                for (int k : t_.cr[c])
                    if (member_[k]) {
                        score_[k] -= weight_[c];
                        break;
                    }
            }
            for (int k : t_.cr[c])
                may_return_[k] = 1;
            work_ += static_cast<long long>(t_.cr[c].size());
        }
        score_[r] = -score_[r];
        may_return_[r] = 0;
        age_[r] = now_;
    }

    // Leaving the best-known size: drop the member whose removal uncovers the least weight.
    void drop_best_member()
    {
        int pick = -1;
        for (int r : members_)
            if (preferred(r, pick))
                pick = r;
        work_ += static_cast<long long>(members_.size());
        remove_row(pick);
    }

    // The best of a sample of members, never the row just added; returns it, or -1 when the sample
    // held nothing else.
    int remove_sampled_member()
    {
        int out = -1;
        const int m = static_cast<int>(members_.size());
        const int sampled = std::min(samples_, m);
        work_ += sampled;
        for (int i = 0; i < sampled; ++i) {
            const int r = m <= samples_ ? members_[i] : members_[random_.below(m)];
            if (r == last_added_ && m > 1)
                continue;
            if (preferred(r, out))
                out = r;
        }
        if (out >= 0)
            remove_row(out);
        return out;
    }

    // For a random uncovered column, its best row that may return (any row when none may).
    void add_row_for_random_column(int removed)
    {
        const int c = uncovered_[random_.below(static_cast<int>(uncovered_.size()))];
        int in = -1;
        for (int k : t_.cr[c]) {
            if (k == removed || !may_return_[k])
                continue;
            if (preferred(k, in))
                in = k;
        }
        if (in < 0)
            for (int k : t_.cr[c])
                if (preferred(k, in))
                    in = k;
        add_row(in);
        last_added_ = in;
    }

    // Columns left uncovered become more important.
    void raise_uncovered_weights()
    {
        for (int u : uncovered_) {
            ++weight_[u];
            for (int k : t_.cr[u])
                ++score_[k];
            work_ += static_cast<long long>(t_.cr[u].size());
        }
    }

    const table& t_;
    const int samples_;
    std::vector<long long> weight_;      // per column
    std::vector<int> times_covered_;     // per column: members covering it
    std::vector<long long> score_, age_; // per row
    std::vector<char> member_, may_return_;
    std::vector<int> members_; // the rows of the current selection
    std::vector<int> member_pos_;
    std::vector<int> uncovered_; // the columns no member covers
    std::vector<int> uncovered_pos_;
    splitmix random_;
    std::vector<int> best_;
    long long now_ = 0;
    long long work_ = 0;
    int last_added_ = -1;
};

} // namespace

std::vector<int> fewer_rows_by_local_search(const table& t, const std::vector<int>& start,
                                            long long work_limit, int samples, long long step_cost,
                                            work_meter& meter)
{
    if (start.size() <= 1 || work_limit <= 0)
        return start;
    return local_search(t, start, samples).run(work_limit, step_cost, meter);
}

} // namespace cover_detail
