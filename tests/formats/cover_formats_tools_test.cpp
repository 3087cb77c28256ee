// The PLA and Verilog of covers of several outputs, in either form, read by the tools that read
// those formats: ABC proves each equivalent (cec) to a truth table in BLIF written here. The PLA
// is the cover given, so a product-of-sums output reads as its complement; the Verilog module
// computes the function itself. Yosys reads the module and hands it to ABC as BLIF.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "brute_force_cover.h"
#include "output_formats.h"
#include "process_runner.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// A function of several outputs: each output's value on every minterm, and the form its cover
// takes.
struct multi_function {
    int variables = 0;
    std::vector<std::vector<bool>> values; // per output, 2^variables entries
    std::vector<output_form> forms;
};

// A cover of `f` of every prime implicant of each output's ON set (a sum-of-products output) or
// OFF set (a product-of-sums one, whose complement it covers); a prime of several outputs of one
// form is one term of all of them, as a multi-output minimiser would share it.
multi_output_cover cover_of(const multi_function& f)
{
    const int outputs = static_cast<int>(f.forms.size());
    multi_output_cover cover{f.variables, outputs, {}, f.forms};
    for (int o = 0; o < outputs; ++o) {
        const bool of_sums = f.forms[static_cast<std::size_t>(o)] == output_form::product_of_sums;
        brute_force::function set{f.variables, {}};
        for (const bool value : f.values[static_cast<std::size_t>(o)])
            set.minterms.push_back(value != of_sums ? brute_force::state::care
                                                    : brute_force::state::off);
        for (const cube& prime : brute_force::primes_of(set)) {
            multi_term* shared = nullptr;
            for (multi_term& t : cover.terms)
                if (t.product == prime &&
                    f.forms[static_cast<std::size_t>(std::countr_zero(t.outputs))] ==
                        f.forms[static_cast<std::size_t>(o)])
                    shared = &t;
            if (shared != nullptr)
                shared->outputs |= std::uint64_t{1} << o;
            else
                cover.terms.push_back({prime, std::uint64_t{1} << o});
        }
    }
    return cover;
}

// The truth table of `f` as a BLIF model over `inputs` inputs named a, b, ... (one more than `f`
// has variables, which it ignores, for the PLA of a function of none), one row per minterm where
// an output is 1; the outputs named `outputs`, each complemented where `complement` says so. An
// output 1 nowhere depends on no input: ABC rejects a table of inputs without rows.
std::string reference_blif(const multi_function& f, int inputs,
                           const std::vector<std::string>& outputs,
                           const std::vector<bool>& complement)
{
    std::string names;
    for (int k = 0; k < inputs; ++k)
        names += std::string(" ") + static_cast<char>('a' + k);
    std::string text = ".model reference\n.inputs" + names + "\n.outputs";
    for (const std::string& name : outputs)
        text += ' ' + name;
    text += '\n';
    for (std::size_t o = 0; o < outputs.size(); ++o) {
        std::string rows;
        for (unsigned m = 0; m < (1u << inputs); ++m) {
            // Variable a is the most significant bit of a minterm of `f`.
            const unsigned minterm = inputs == f.variables ? m : 0;
            if (f.values[o][minterm] == complement[o])
                continue;
            for (int k = inputs - 1; k >= 0; --k)
                rows += ((m >> k) & 1) == 1 ? '1' : '0';
            rows += inputs > 0 ? " 1\n" : "1\n";
        }
        text += ".names" + (rows.empty() ? "" : names) + ' ' + outputs[o] + '\n' + rows;
    }
    return text + ".end\n";
}

// f0, f1, ... for several outputs; the unnamed output of one is `single`.
std::vector<std::string> default_outputs(int outputs, const std::string& single)
{
    if (outputs == 1)
        return {single};
    std::vector<std::string> names;
    // Appended, not "f" + ..., which g++ 12 takes for an overlapping copy (-Wrestrict).
    for (int o = 0; o < outputs; ++o)
        names.push_back(std::string(1, 'f').append(std::to_string(o)));
    return names;
}

process_result run_abc(const fs::path& abc, const std::string& script, const temp_folder& folder)
{
    process_options options;
    options.program = abc;
    options.arguments = {"-c", script};
    options.folder = folder.path();
    return run_process(options);
}

// "" when ABC proves the networks of the files `written` and `reference` in `folder` equivalent,
// their inputs and outputs matched by name; else its log.
std::string abc_disproof(const fs::path& abc, const temp_folder& folder, const std::string& written,
                         const std::string& reference)
{
    const process_result cec = run_abc(abc, "cec " + written + " " + reference, folder);
    if (cec.exit_status == 0 && cec.out.find("Networks are equivalent") != std::string::npos)
        return "";
    return cec.out + cec.err + "\n" + read_file(folder.path() / written);
}

// The functions checked: 0 to 4 variables, 1 to 3 outputs in random forms. An output is drawn
// with a density of 0 (the constant 0), 0.3, 0.5, 0.7 or 1 (the constant 1), or, half the time
// after the first, as the one before it with a few values flipped, so that outputs of one form
// share primes.
std::vector<multi_function> functions()
{
    std::mt19937 random(2024);
    std::vector<multi_function> all;
    for (int k = 0; k < 40; ++k) {
        multi_function f;
        f.variables = k % 5;
        const int outputs = 1 + k % 3;
        for (int o = 0; o < outputs; ++o) {
            const bool near_last = o > 0 && random() % 2 == 0;
            const double density = std::vector<double>{0, 0.3, 0.5, 0.7, 1}[random() % 5];
            std::bernoulli_distribution one(density);
            std::bernoulli_distribution flip(0.15);
            std::vector<bool> values;
            for (int m = 0; m < (1 << f.variables); ++m)
                values.push_back(near_last
                                     ? f.values.back()[static_cast<std::size_t>(m)] != flip(random)
                                     : one(random));
            f.values.push_back(values);
            f.forms.push_back(random() % 2 == 0 ? output_form::sum_of_products
                                                : output_form::product_of_sums);
        }
        all.push_back(f);
    }
    return all;
}

std::vector<bool> of_sums(const multi_function& f)
{
    std::vector<bool> complement;
    for (const output_form form : f.forms)
        complement.push_back(form == output_form::product_of_sums);
    return complement;
}

TEST(CoverFormatsThroughTools, AbcReadsThePlaAsTheCoverGiven)
{
    fs::path abc;
    if (!tools_can_run("berkeley-abc", abc))
        GTEST_SKIP() << cannot_run("berkeley-abc");
    for (const multi_function& f : functions()) {
        const multi_output_cover cover = cover_of(f);
        SCOPED_TRACE(format_cover(output_format::expr, cover, {}));
        const int outputs = cover.outputs;
        temp_folder folder;
        write_file(folder.path() / "f.pla", format_cover(output_format::pla, cover, {}));
        write_file(folder.path() / "reference.blif",
                   reference_blif(f, f.variables == 0 ? 1 : f.variables,
                                  default_outputs(outputs, "f"), of_sums(f)));
        EXPECT_EQ(abc_disproof(abc, folder, "f.pla", "reference.blif"), "");
    }
}

// Yosys's BLIF of the module, from its assignments mapped to gates.
process_result verilog_to_blif(const fs::path& yosys, const temp_folder& folder)
{
    process_options options;
    options.program = yosys;
    options.arguments = {"-q", "-p",
                         "read_verilog f.v; hierarchy -check -top f; proc; techmap; "
                         "write_blif f.blif"};
    options.folder = folder.path();
    return run_process(options);
}

TEST(CoverFormatsThroughTools, YosysAndAbcReadTheVerilogAsTheFunction)
{
    fs::path abc;
    fs::path yosys;
    if (!tools_can_run("berkeley-abc", abc))
        GTEST_SKIP() << cannot_run("berkeley-abc");
    if (!tools_can_run("yosys", yosys))
        GTEST_SKIP() << cannot_run("yosys");
    for (const multi_function& f : functions()) {
        const multi_output_cover cover = cover_of(f);
        SCOPED_TRACE(format_cover(output_format::expr, cover, {}));
        temp_folder folder;
        write_file(folder.path() / "f.v", format_cover(output_format::verilog, cover, {}));
        const process_result blif = verilog_to_blif(yosys, folder);
        ASSERT_EQ(blif.exit_status, 0) << blif.out << blif.err << read_file(folder.path() / "f.v");
        write_file(folder.path() / "reference.blif",
                   reference_blif(f, f.variables, default_outputs(cover.outputs, "y"),
                                  std::vector<bool>(f.forms.size(), false)));
        EXPECT_EQ(abc_disproof(abc, folder, "f.blif", "reference.blif"), "");
    }
}

// Parity of 10 variables and its complement, as 512 products, and 512 sums of the complement's
// cover (its minterms): each output goes through a vector of its own.
TEST(CoverFormatsThroughTools, VectorsOfTermsReadAsTheFunction)
{
    fs::path abc;
    fs::path yosys;
    if (!tools_can_run("berkeley-abc", abc))
        GTEST_SKIP() << cannot_run("berkeley-abc");
    if (!tools_can_run("yosys", yosys))
        GTEST_SKIP() << cannot_run("yosys");
    multi_function f{10, {{}, {}}, {output_form::sum_of_products, output_form::product_of_sums}};
    multi_output_cover cover{10, 2, {}, f.forms};
    for (std::uint16_t m = 0; m < 1024; ++m) {
        const bool odd = std::popcount(m) % 2 == 1;
        f.values[0].push_back(odd);
        f.values[1].push_back(!odd);
        if (odd) {
            cover.terms.push_back({cube{0, m}, 0b01});
            cover.terms.push_back({cube{0, m}, 0b10});
        }
    }
    temp_folder folder;
    write_file(folder.path() / "f.v", format_cover(output_format::verilog, cover, {}));
    const process_result blif = verilog_to_blif(yosys, folder);
    ASSERT_EQ(blif.exit_status, 0) << blif.out << blif.err;
    const std::string verilog = read_file(folder.path() / "f.v");
    ASSERT_NE(verilog.find("assign f0 = |products;"), std::string::npos);
    ASSERT_NE(verilog.find("assign f1 = &sums;"), std::string::npos);
    write_file(folder.path() / "reference.blif",
               reference_blif(f, 10, default_outputs(2, "y"), {false, false}));
    EXPECT_EQ(abc_disproof(abc, folder, "f.blif", "reference.blif"), "");
}

} // namespace
