// The multi-output prime generator on functions of up to 16 variables whose primes follow from
// those of prime_implicants() (one output, identical outputs, a constant output, disjoint
// outputs) or of a small function spread over more positions, and on PLA-like functions, each of
// whose answers is checked prime by prime against the tables.
#include "multi_output_tables.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using multi_output::expect_primes;
using multi_output::kWideLeafSizes;
using multi_output::tables_of;

constexpr int kWide = 16;
constexpr auto kAll16 = static_cast<std::uint16_t>(0xffff);

std::vector<std::uint64_t> random_table(int variables, double density, std::mt19937& rng)
{
    std::bernoulli_distribution in(density);
    return truth_tables::table_of(variables, [&](std::uint32_t) { return in(rng); });
}

std::vector<std::uint64_t> constant_table(int variables, bool value)
{
    return truth_tables::table_of(variables, [&](std::uint32_t) { return value; });
}

std::vector<std::uint64_t> one_after_another(const std::vector<std::vector<std::uint64_t>>& tables)
{
    std::vector<std::uint64_t> all;
    for (const auto& table : tables)
        all.insert(all.end(), table.begin(), table.end());
    return all;
}

std::vector<multi_term> tagged(const std::vector<cube>& cubes, std::uint64_t tag)
{
    std::vector<multi_term> primes;
    for (const cube c : cubes)
        primes.push_back(multi_term{c, tag});
    return primes;
}

constexpr double kDensities[] = {0.1, 0.5, 0.8};

// One output: prime_implicants()' cubes, each with tag 1.
TEST(OneOutput, IsPrimeImplicantsWithTagOne)
{
    for (const int n : {0, 4, 9, 16})
        for (const double density : kDensities) {
            std::mt19937 rng(static_cast<unsigned>(n));
            const auto table = random_table(n, density, rng);
            SCOPED_TRACE(::testing::Message() << n << " variables, density " << density);
            EXPECT_EQ(multi_output_primes(n, 1, table), tagged(prime_implicants(n, table), 1));
        }
}

// k copies of f: a cube lies in all of them or in none, so the primes are f's with every output.
TEST(IdenticalOutputs, ArePrimesOfTheOneFunctionWithEveryOutput)
{
    for (const int copies : {2, 5, 64})
        for (const double density : kDensities) {
            std::mt19937 rng(static_cast<unsigned>(copies));
            const auto f = random_table(kWide, density, rng);
            const std::uint64_t every =
                copies == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << copies) - 1;
            SCOPED_TRACE(::testing::Message() << copies << " copies, density " << density);
            expect_primes(kWide, copies,
                          one_after_another(std::vector<std::vector<std::uint64_t>>(copies, f)),
                          tagged(prime_implicants(kWide, f), every), kWideLeafSizes);
        }
}

// Beside f, an output that is 0 adds nothing; one that is 1 joins every tag, and the cube of every
// position eliminated is a prime with that output alone (f being no constant).
TEST(ConstantOutput, ZeroAddsNothingAndOneJoinsEveryTag)
{
    for (const double density : kDensities) {
        std::mt19937 rng(3);
        const auto f = random_table(kWide, density, rng);
        const std::vector<cube> primes = prime_implicants(kWide, f);
        SCOPED_TRACE(density);
        for (const bool one : {false, true})
            for (const bool constant_first : {false, true}) {
                SCOPED_TRACE(::testing::Message() << (one ? "one" : "zero") << " is output "
                                                  << (constant_first ? 0 : 1));
                const auto constant = constant_table(kWide, one);
                const std::uint64_t f_bit = constant_first ? 2 : 1;
                const std::uint64_t constant_bit = 3 - f_bit;
                std::vector<multi_term> expected =
                    tagged(primes, one ? f_bit | constant_bit : f_bit);
                if (one)
                    expected.push_back(multi_term{cube{kAll16, 0}, constant_bit});
                expect_primes(kWide, 2,
                              constant_first ? one_after_another({constant, f})
                                             : one_after_another({f, constant}),
                              expected, kWideLeafSizes);
            }
    }
}

// Each minterm in at most one output: no cube lies in two, so every tag is one output and the
// primes are each output's own.
TEST(DisjointOutputs, AreEachOutputsPrimes)
{
    for (const int outputs : {2, 3, 7})
        for (const double density : kDensities) {
            std::mt19937 rng(static_cast<unsigned>(outputs));
            std::bernoulli_distribution in(density);
            std::uniform_int_distribution<int> which(0, outputs - 1);
            multi_output::function f{kWide, outputs,
                                     std::vector<std::uint64_t>(std::size_t{1} << kWide, 0)};
            for (std::uint64_t& mask : f.masks)
                if (in(rng))
                    mask = std::uint64_t{1} << which(rng);
            std::vector<multi_term> expected;
            for (int o = 0; o < outputs; ++o)
                for (const multi_term& t :
                     tagged(prime_implicants(kWide, multi_output::table_of_output(f, o)), 1u << o))
                    expected.push_back(t);
            SCOPED_TRACE(::testing::Message() << outputs << " outputs, density " << density);
            expect_primes(kWide, outputs, tables_of(f), expected, kWideLeafSizes);
        }
}

// A function of 8 variables on 8 of the 16 positions, the top one among them: its primes are the
// enumeration's, spread onto those positions, with the eight others eliminated.
TEST(SpreadOutputs, PrimesAreTheNarrowFunctionsWithTheOtherPositionsEliminated)
{
    constexpr int kUsed[8] = {0, 2, 3, 5, 8, 10, 13, 15};
    auto spread = [&](unsigned narrow) {
        unsigned wide = 0;
        for (int i = 0; i < 8; ++i)
            wide |= (narrow >> i & 1u) << kUsed[i];
        return static_cast<std::uint16_t>(wide);
    };
    const auto unused = static_cast<std::uint16_t>(~spread(0xff));
    for (const double density : {0.3, 0.7, 0.95}) {
        std::mt19937 rng(11);
        const multi_output::function narrow = multi_output::related_function(8, 4, density, rng);
        std::vector<multi_term> expected;
        for (const multi_term& t : multi_output::primes_of(narrow))
            expected.push_back(
                multi_term{cube{static_cast<std::uint16_t>(spread(t.product.dash) | unused),
                                spread(t.product.val)},
                           t.outputs});
        multi_output::function wide{kWide, 4, std::vector<std::uint64_t>(std::size_t{1} << kWide)};
        for (std::uint32_t m = 0; m < wide.masks.size(); ++m) {
            unsigned position = 0;
            for (int i = 0; i < 8; ++i)
                position |= (m >> kUsed[i] & 1u) << i;
            wide.masks[m] = narrow.masks[position];
        }
        SCOPED_TRACE(density);
        expect_primes(kWide, 4, tables_of(wide), expected, kWideLeafSizes);
    }
}

// The tag of `c` read from the tables: the outputs whose table holds every minterm of it.
std::uint64_t tag_in_tables(const multi_output::function& f,
                            const std::vector<std::uint64_t>& tables, cube c)
{
    const std::size_t words = truth_table_words(f.variables);
    std::uint64_t tag = 0;
    for (int o = 0; o < f.outputs; ++o) {
        const std::uint64_t* table = tables.data() + o * words;
        const bool outside = c.any_word(
            [&](std::uint32_t w, std::uint64_t bits) { return (table[w] & bits) != bits; });
        tag |= std::uint64_t{!outside} << o;
    }
    return tag;
}

// Every answer prime by prime: its tag is the tables', each literal removed leaves a tag that does
// not hold it, and each output's own primes are among the answer with that output in their tags.
void expect_multi_output_primes(const multi_output::function& f)
{
    const std::vector<std::uint64_t> tables = tables_of(f);
    for (const int leaf : kWideLeafSizes) {
        SCOPED_TRACE(::testing::Message() << "leaves of " << leaf << " variables");
        prime_params params;
        params.multi_output_leaf_variables = leaf;
        const std::vector<multi_term> primes =
            multi_output_primes(f.variables, f.outputs, tables, nullptr, params);
        const unsigned positions = (1u << f.variables) - 1;
        for (std::size_t i = 0; i < primes.size(); ++i) {
            const multi_term& p = primes[i];
            SCOPED_TRACE(::testing::PrintToString(p));
            if (i > 0) {
                ASSERT_LT(primes[i - 1].product.key(), p.product.key());
            }
            ASSERT_NE(p.outputs, 0u);
            ASSERT_EQ(p.outputs, tag_in_tables(f, tables, p.product));
            for (unsigned kept = positions & ~p.product.dash; kept != 0; kept &= kept - 1) {
                const unsigned b = kept & (~kept + 1);
                const cube larger{static_cast<std::uint16_t>(p.product.dash | b),
                                  static_cast<std::uint16_t>(p.product.val & ~b)};
                ASSERT_NE(tag_in_tables(f, tables, larger) & p.outputs, p.outputs)
                    << "position " << b;
            }
        }
        for (int o = 0; o < f.outputs; ++o)
            for (const cube c :
                 prime_implicants(f.variables, multi_output::table_of_output(f, o))) {
                const auto at = std::lower_bound(
                    primes.begin(), primes.end(), c.key(),
                    [](const multi_term& t, std::uint32_t key) { return t.product.key() < key; });
                ASSERT_TRUE(at != primes.end() && at->product == c)
                    << "output " << o << "'s prime " << ::testing::PrintToString(c);
                EXPECT_NE(at->outputs >> o & 1, 0u);
            }
    }
}

// A PLA-like function: the union of `cubes` random cubes of 16 variables, each of 5 to 12
// literals and a random nonempty set of outputs.
multi_output::function cube_union(int outputs, int cubes, std::mt19937& rng)
{
    multi_output::function f{kWide, outputs,
                             std::vector<std::uint64_t>(std::size_t{1} << kWide, 0)};
    std::uniform_int_distribution<int> literals(5, 12);
    std::uniform_int_distribution<std::uint32_t> any;
    std::bernoulli_distribution serves(0.3);
    for (int k = 0; k < cubes; ++k) {
        std::vector<int> positions(kWide);
        for (int i = 0; i < kWide; ++i)
            positions[i] = i;
        std::shuffle(positions.begin(), positions.end(), rng);
        cube c{kAll16, 0};
        for (int i = 0; i < literals(rng); ++i) {
            const auto bit = static_cast<std::uint16_t>(1u << positions[i]);
            c.dash = static_cast<std::uint16_t>(c.dash & ~bit);
            c.val = static_cast<std::uint16_t>(c.val | (any(rng) & bit));
        }
        std::uint64_t outs = std::uint64_t{1} << (any(rng) % outputs);
        for (int o = 0; o < outputs; ++o)
            outs |= std::uint64_t{serves(rng)} << o;
        c.for_each_minterm([&](std::uint16_t m) { f.masks[m] |= outs; });
    }
    return f;
}

TEST(PlaLikeFunctions, EveryPrimeHasItsTagAndNoLargerCubeKeepsIt)
{
    for (const int outputs : {2, 5, 8, 40})
        for (const int cubes : {20, 60})
            for (unsigned seed = 0; seed < 2; ++seed) {
                std::mt19937 rng(seed);
                SCOPED_TRACE(::testing::Message()
                             << outputs << " outputs, " << cubes << " cubes, seed " << seed);
                expect_multi_output_primes(cube_union(outputs, cubes, rng));
            }
}

TEST(RandomOutputs, EveryPrimeHasItsTagAndNoLargerCubeKeepsIt)
{
    for (const double density : {0.3, 0.7, 0.95})
        for (const bool related : {false, true}) {
            std::mt19937 rng(5);
            SCOPED_TRACE(::testing::Message()
                         << "density " << density << (related ? ", related" : ", independent"));
            expect_multi_output_primes(related
                                           ? multi_output::related_function(12, 3, density, rng)
                                           : multi_output::random_function(12, 3, density, rng));
        }
}

} // namespace
