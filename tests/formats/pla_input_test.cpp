/*
 * Checks what pla_reader makes of PLA text: the ON set and don't-cares of each output, the names,
 * and the message for a file it refuses. Text goes through read_function, which feeds it to a
 * reader in small pieces and takes the function from finish(). The sets are then compared as a
 * minterm list, in which x marks a don't-care and a minterm of the OFF-set is left out. Refusals
 * arrive as a run_error that carries file, line and reason. A reader holds the state of one file,
 * so each text gets a new one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pla_input.h"
#include "run_error.h"
#include "term.h"

namespace {

// `name` also becomes the test's name in googletest, so it must be unique in its suite and made of
// letters, digits or underscores. `inputs` is checked apart because the list cannot show it: "1"
// reads the same for one input as for four.
struct expanded {
    const char* name;
    std::string pla;
    int inputs;
    std::string minterm_list;
};

void PrintTo(const expanded& c, std::ostream* out) { *out << c.name; }

// The caller owns the reader, so that it can still ask for inputs() or outputs() afterwards. Empty
// contents feed nothing, which leaves finish() alone to report the missing .i line.
pla_function read_function(const std::string& contents, pla_reader& reader)
{
    // Fed in chunks of 3 bytes, so that lines and CR LF pairs are split across calls.
    for (std::size_t k = 0; k < contents.size(); k += 3)
        reader.feed(contents.data() + k, std::min<std::size_t>(3, contents.size() - k));
    // Only here is the text known to be complete: a last line without a line break, such as the
    // cube "0\t11" below, has no other end, and a file that never had a .i line cannot be refused
    // earlier.
    return reader.finish();
}

std::string read_pla(const std::string& contents, pla_reader& reader)
{
    return minterm_list(read_function(contents, reader));
}

class PlaCubes : public ::testing::TestWithParam<expanded> {};

TEST_P(PlaCubes, ExpandIntoTheMintermsTheyList)
{
    pla_reader reader("f.pla");
    // The text has to be read before the next line, as the reader learns the count from the .i
    // line.
    EXPECT_EQ(read_pla(GetParam().pla, reader), GetParam().minterm_list);
    EXPECT_EQ(reader.inputs(), GetParam().inputs);
}

// Blanks and bars carry no meaning of their own: a cube is its characters in order, inputs first,
// so "0|1 1 | 1" with .i 3 is 011 with output 1, minterm 3. Under fd a don't-care beats the ON-set
// whatever the order of the cubes: "1- -" then "11 1" still gives x3. With .i 0 a cube is its
// output alone and stands for minterm 0. The 5000 dashes after .end exceed the limit on a line's
// length, yet cause no error there.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaCubes,
    ::testing::Values(
        expanded{"AsQmcWritesIt", ".i 3\n.o 1\n.ilb a b c\n.ob f\n.p 2\n00- 1\n1-1 1\n.e\n", 3,
                 "0\n1\n5\n7\n"},
        expanded{"FirstColumnMostSignificant", ".i 4\n.o 1\n1000 1\n0001 1\n", 4, "1\n8\n"},
        expanded{"OnSetAndDontCaresMakeADontCare", ".i 2\n.o 1\n.type fd\n1- -\n11 1\n0- 1\n", 2,
                 "0\n1\nx2\nx3\n"},
        expanded{"TypeFdIsTheDefault", ".i 2\n.o 1\n00 1\n01 -\n10 0\n11 ~\n", 2, "0\nx1\n"},
        expanded{"TypeFIgnoresZeroDashAndTilde", ".i 2\n.o 1\n.type f\n00 0\n01 ~\n10 1\n11 -\n", 2,
                 "2\n"},
        // fdr: the OFF-set wins over the don't-cares, the don't-cares over the ON-set.
        expanded{"TypeFdrListsAllThreeSets", ".i 2\n.o 1\n.type fdr\n0- 1\n01 -\n1- -\n11 0\n", 2,
                 "0\nx1\nx2\n"},
        expanded{"TypeFrIgnoresDash", ".i 2\n.o 1\n.type fr\n00 1\n01 -\n11 0\n", 2, "0\nx1\nx2\n"},
        // r and dr: every minterm outside the OFF-set and the don't-cares is ON; 1 means nothing.
        expanded{"TypeROnSetIsTheRest", ".i 2\n.o 1\n.type r\n00 0\n01 1\n01 -\n", 2, "1\n2\n3\n"},
        expanded{"TypeDrOnSetIsTheRest", ".i 2\n.o 1\n.type dr\n00 0\n0- -\n", 2, "x1\n2\n3\n"},
        // 4, 2 and 3 stand for 1, - and ~ in the output; 2 stands for - in the inputs.
        expanded{"EspressoSynonyms", ".i 2\n.o 1\n00 4\n01 2\n1- 3\n", 2, "0\nx1\n"},
        expanded{"TwoInAnInputIsADash", ".i 3\n.o 1\n2-1 1\n", 3, "1\n3\n5\n7\n"},
        expanded{"BarsAndBlanksSeparateFields", ".i 3\n.o 1\n0|1 1 | 1\n1\t|0|0|1\n", 3, "3\n4\n"},
        expanded{"CommentsBlanksCrLfAndNoEnd",
                 "# made by hand\n.i 2 \r\n.o 1\r\n\r\n 1 0  1 # one cube\r\n0\t11", 2, "1\n2\n"},
        expanded{"TypeFrUnlistedAreDontCares", ".i 2\n.o 1\n.type fr\n00 1\n01 0\n", 2,
                 "0\nx2\nx3\n"},
        expanded{"NothingAfterTheEnd",
                 ".i 1\n.o 1\n1 1\n.end\n.i 3\nnot a cube\n" + std::string(5000, '-'), 1, "1\n"},
        expanded{"ByteOrderMark", "\xef\xbb\xbf.i 1\n.o 1\n0 1\n", 1, "0\n"},
        expanded{"ZeroInputs", ".i 0\n.o 1\n1\n", 0, "0\n"},
        expanded{"ZeroInputsConstantZero", ".i 0\n.o 1\n.e\n", 0, ""},
        expanded{"SixteenInputs", ".i 16\n.o 1\n1111111111111110 1\n", 16, "65534\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Any number of minterms: a cube of 16 inputs and one free position too many for the classic
// table, and an fr file whose unlisted minterms are all don't-cares.
TEST(PlaInput, ExpandsCubesOfAnySize)
{
    // One 0 and 15 free positions make 2^15 = 32768 minterms, 0 to 32767, one per line in
    // ascending order.
    pla_reader wide("f.pla");
    const std::string list = read_pla(".i 16\n.o 1\n0--------------- 1\n", wide);
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 32768);
    EXPECT_EQ(list.substr(0, 6), "0\n1\n2\n");
    pla_reader off_set("f.pla");
    // Of the 32768 minterms of 15 inputs, 0 is ON and 1 is in the OFF-set, so 32766 are
    // don't-cares. With minterm 0 that makes 32767 lines, and the list goes from 0 straight to x2.
    const std::string dont_cares =
        read_pla(".i 15\n.o 1\n.type fr\n000000000000000 1\n000000000000001 0\n.e\n", off_set);
    EXPECT_EQ(std::count(dont_cares.begin(), dont_cares.end(), '\n'), 32767);
    EXPECT_EQ(dont_cares.substr(0, 8), "0\nx2\nx3\n");
}

struct bad_pla {
    const char* name;
    std::string pla;
    const char* message;
};

void PrintTo(const bad_pla& c, std::ostream* out) { *out << c.name; }

class BadPla : public ::testing::TestWithParam<bad_pla> {};

TEST_P(BadPla, IsRejectedWithItsLine)
{
    // The folder is part of the name, so the cases also show that messages give the path as it was
    // passed.
    pla_reader reader("data/f.pla");
    try {
        read_function(GetParam().pla, reader);
        FAIL() << "accepted";
    } catch (const run_error& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
        EXPECT_EQ(error.exit_status(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPla,
    ::testing::Values(
        bad_pla{"Empty", "", "data/f.pla:1: no .i line"},
        bad_pla{"NoInputCount", ".o 1\n.e\n", "data/f.pla:3: no .i line"},
        bad_pla{"CubeBeforeI", ".o 1\n01 1\n.i 2\n",
                "data/f.pla:2: cube \"011\" before the .i line"},
        bad_pla{"CubeTooNarrow", ".i 3\n.o 1\n01 1\n",
                "data/f.pla:3: cube \"011\" has 3 characters; .i 3 and one output need 4"},
        bad_pla{"CubeTooWide", ".i 2\n.o 1\n011 1\n",
                "data/f.pla:3: cube \"0111\" has 4 characters; .i 2 and one output need 3"},
        bad_pla{"TwoOutputColumns", ".i 2\n01 11\n",
                "data/f.pla:2: cube \"0111\" has 4 characters; .i 2 and one output need 3"},
        bad_pla{"BadInputCharacter", ".i 2\n.o 1\n0x 1\n",
                "data/f.pla:3: invalid character 'x' in the inputs of cube \"0x1\" (an input is 0, "
                "1 or -)"},
        bad_pla{"TildeInInputs", ".i 2\n~1 1\n",
                "data/f.pla:2: invalid character '~' in the inputs of cube \"~11\" (an input is 0, "
                "1 or -)"},
        bad_pla{"BadOutputCharacter", ".i 2\n.o 1\n01 5\n",
                "data/f.pla:3: invalid character '5' in the output of cube \"015\" (an output is "
                "1, 0, -, ~, 4, 2 or 3)"},
        bad_pla{"ThreeInInputs", ".i 2\n.o 1\n31 1\n",
                "data/f.pla:3: invalid character '3' in the inputs of cube \"311\" (an input is 0, "
                "1 or -)"},
        bad_pla{"NonAsciiByte", ".i 1\n\xc3 1\n",
                "data/f.pla:2: invalid character '\\xc3' in the inputs of cube \"\\xc31\" (an "
                "input is 0, 1 or -)"},
        bad_pla{"NoOutputs", ".i 2\n.o 0\n", "data/f.pla:2: .o 0: a PLA has 1 to 64 outputs"},
        bad_pla{"SixtyFiveOutputs", ".i 2\n.o 65\n",
                "data/f.pla:2: .o 65: a PLA has 1 to 64 outputs"},
        bad_pla{"SecondO", ".i 2\n.o 2\n.o 2\n", "data/f.pla:3: a second .o line"},
        bad_pla{"OAfterCubes", ".i 2\n11 1\n.o 1\n", "data/f.pla:3: .o after the first cube"},
        bad_pla{"OAfterOutputNames", ".i 2\n.ob f\n.o 1\n", "data/f.pla:3: .o after the .ob line"},
        bad_pla{"CubeWithoutItsSecondOutput", ".i 2\n.o 2\n01 1\n",
                "data/f.pla:3: cube \"011\" has 3 characters; .i 2 and .o 2 need 4"},
        bad_pla{"TooFewOutputNames", ".i 1\n.o 3\n.ob f g\n",
                "data/f.pla:3: .ob has 2 names; .o 3 needs 3"},
        bad_pla{"OutputNameTwice", ".i 1\n.o 2\n.ob f f\n",
                "data/f.pla:3: .ob name \"f\" is used twice"},
        bad_pla{
            "OnAndOffSetsMeetInTheSecondOutput", ".i 2\n.o 2\n.type fr\n1- 01\n11 ~0\n",
            "data/f.pla:5: minterm 3 is in both the ON-set (line 4) and the OFF-set of output 2"},
        bad_pla{"FdrLeavesAMintermOfTheSecondOutputUnlisted", ".i 1\n.o 2\n.type fdr\n0 11\n1 1~\n",
                "data/f.pla:6: minterm 1 is in none of the ON-set, the don't-cares and the OFF-set "
                "of output 2 (type fdr lists every minterm)"},
        bad_pla{"SeventeenInputs", "\n.i 17\n",
                "data/f.pla:2: .i 17: at most 16 variables are allowed"},
        bad_pla{"InputCountMissing", ".i\n",
                "data/f.pla:1: .i needs one number, the count of inputs"},
        bad_pla{"InputCountNotANumber", ".i 2x\n",
                "data/f.pla:1: .i needs one number, the count of inputs"},
        bad_pla{"SecondI", ".i 2\n.i 2\n", "data/f.pla:2: a second .i line"},
        bad_pla{"UnreadType", ".i 2\n.type rf\n",
                "data/f.pla:2: .type \"rf\": the types read are f, fd, fr, fdr, r and dr"},
        bad_pla{"TypeAfterCubes", ".i 2\n11 1\n.type fd\n",
                "data/f.pla:3: .type after the first cube"},
        bad_pla{"UnknownKeyword", ".i 2\n.model f\n",
                "data/f.pla:2: unknown keyword \".model\" (read are .i, .o, .type, .ilb, .ob, .p, "
                ".e)"},
        bad_pla{"OnAndOffSetsMeet", ".i 2\n.type fr\n1- 1\n11 0\n",
                "data/f.pla:4: minterm 3 is in both the ON-set (line 3) and the OFF-set"},
        bad_pla{"OnAndOffSetsMeetPastADontCare", ".i 2\n.type fr\n11 0\n1- -\n-1 1\n",
                "data/f.pla:5: minterm 3 is in both the OFF-set (line 3) and the ON-set"},
        // The first line that listed the minterm, though later cubes list it again.
        bad_pla{"OnAndOffSetsMeetInFdr", ".i 3\n.type fdr\n--1 1\n1-- 1\n000 -\n010 0\n11- 0\n",
                "data/f.pla:7: minterm 7 is in both the ON-set (line 3) and the OFF-set"},
        bad_pla{"FdrLeavesAMintermUnlisted", ".i 2\n.type fdr\n0- 1\n10 0\n.e\n",
                "data/f.pla:6: minterm 3 is in none of the ON-set, the don't-cares and the OFF-set "
                "(type fdr lists every minterm)"},
        bad_pla{"InputNamesBeforeI", ".ilb a b\n.i 2\n", "data/f.pla:1: .ilb before the .i line"},
        bad_pla{"TooFewInputNames", ".i 3\n.ilb a b\n",
                "data/f.pla:2: .ilb has 2 names; .i 3 needs 3"},
        bad_pla{"TwoOutputNames", ".i 1\n.ob f g\n",
                "data/f.pla:2: .ob has 2 names; one output needs 1"},
        bad_pla{"NoOutputName", ".i 1\n.ob\n", "data/f.pla:2: .ob has 0 names; one output needs 1"},
        bad_pla{"SecondInputNames", ".i 1\n.ilb a\n.ilb b\n", "data/f.pla:3: a second .ilb line"},
        bad_pla{"InputNameTwice", ".i 2\n.ilb x x\n",
                "data/f.pla:2: .ilb name \"x\" is used twice"},
        bad_pla{"OutputNamedLikeAnInput", ".i 2\n.ilb x y\n.ob y\n",
                "data/f.pla:3: .ob name \"y\" is used twice"},
        bad_pla{"InputNamedLikeTheOutput", ".i 2\n.ob y\n.ilb x y\n",
                "data/f.pla:3: .ilb name \"y\" is used twice"},
        bad_pla{"NameNotAscii", ".i 1\n.ilb \xc3\xa4\n",
                "data/f.pla:2: .ilb name \"\\xc3\\xa4\" holds '\\xc3' (a name is printable ASCII)"},
        bad_pla{"LongLine", ".i 2\n" + std::string(5000, '#') + "\n",
                "data/f.pla:2: line has more than 4096 characters"}),
    [](const auto& info) { return std::string(info.param.name); });

// Espresso's keywords for what a single-output binary function does not hold: refused, never read
// past.
TEST(PlaInput, RefusesEspressoKeywordsItDoesNotSupport)
{
    for (const char* keyword :
         {".mv", ".label", ".phase", ".pair", ".symbolic", ".symbolic-output", ".kiss"}) {
        // A new reader for each keyword: the last one stopped in the middle of its file, and would
        // take this .i for a second one.
        pla_reader reader("f.pla");
        try {
            read_pla(std::string(".i 2\n.o 1\n") + keyword + " 1\n00 1\n", reader);
            // ADD_FAILURE, unlike FAIL, does not leave the test, so the remaining keywords are
            // still tried.
            ADD_FAILURE() << keyword << " accepted";
        } catch (const run_error& error) {
            // The std::string on the right makes this a comparison of text, not of pointers. The
            // wording differs from that for an unknown keyword such as .model.
            EXPECT_EQ(error.what(), std::string("f.pla:3: keyword \"") + keyword +
                                        "\" is not supported (read are .i, .o, .type, .ilb, .ob, "
                                        ".p, .e)");
        }
    }
}

// The names are kept as given; a file without them has none.
TEST(PlaInput, KeepsTheNamesOfInputsAndOutput)
{
    pla_reader named("f.pla");
    // .ob stands before .ilb here: the two may come in either order, and each list goes to its own
    // field.
    const pla_function function =
        read_function(".i 3\n.o 1\n.ob sum\n.ilb a1 b[0] c\n1-- 1\n", named);
    EXPECT_EQ(function.names.inputs, (std::vector<std::string>{"a1", "b[0]", "c"}));
    EXPECT_EQ(function.names.outputs, std::vector<std::string>{"sum"});
    pla_reader unnamed("f.pla");
    const pla_function plain = read_function(".i 2\n.o 1\n11 1\n", unnamed);
    // The reader leaves the names empty instead of filling in letters, so a caller can tell that
    // the file gave none.
    EXPECT_TRUE(plain.names.inputs.empty());
    EXPECT_TRUE(plain.names.outputs.empty());
}

// The size of `minterm_lists` is also the number of outputs expected.
struct several_outputs {
    const char* name;
    std::string pla;
    std::vector<std::string> minterm_lists; // one per output
};

void PrintTo(const several_outputs& c, std::ostream* out) { *out << c.name; }

// Output o of `function` alone, in the minterm file notation.
std::string output_listing(const pla_function& function, int o)
{
    // `on` and `dont_care` hold the outputs one after another, words() entries each, so output o
    // takes the entries from words() * o up to words() * (o + 1). The casts are there because
    // iterators take a signed offset.
    const auto first = static_cast<std::ptrdiff_t>(function.words() * static_cast<std::size_t>(o));
    const auto last = first + static_cast<std::ptrdiff_t>(function.words());
    // The fields are set by position: inputs, outputs, ON set, don't-cares, names. The output
    // count has to be 1 to match the slices, which hold a single output's entries.
    pla_function one{function.inputs,
                     1,
                     {function.on.begin() + first, function.on.begin() + last},
                     {function.dont_care.begin() + first, function.dont_care.begin() + last},
                     {}};
    return minterm_list(one);
}

class PlaOutputs : public ::testing::TestWithParam<several_outputs> {};

TEST_P(PlaOutputs, ListEachOutputsMinterms)
{
    pla_reader reader("f.pla");
    const pla_function function = read_function(GetParam().pla, reader);
    // An ASSERT, because the loop indexes `minterm_lists` by output and would run past its end if
    // the reader returned more outputs than expected.
    ASSERT_EQ(function.outputs, static_cast<int>(GetParam().minterm_lists.size()));
    EXPECT_EQ(reader.outputs(), function.outputs);
    for (int o = 0; o < function.outputs; ++o)
        EXPECT_EQ(output_listing(function, o),
                  GetParam().minterm_lists[static_cast<std::size_t>(o)])
            << "output " << o;
}

// Each output column is read by itself under the file's type. In TypeFrPerOutput the cube "00 10"
// puts minterm 0 in the ON set of the first output and the OFF-set of the second; "11 ~0" says
// nothing of 3 for the first, where it becomes a don't-care, and puts it in the OFF-set of the
// second. In TypeRPerOutput the 1 of "0- 01" means nothing, so the second output has an empty
// OFF-set and is ON everywhere.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaOutputs,
    ::testing::Values(
        several_outputs{
            "EachColumnItsOutput", ".i 2\n.o 2\n01 10\n1- 01\n11 -1\n", {"1\nx3\n", "2\n3\n"}},
        several_outputs{"TypeFIgnoresDashes",
                        ".i 2\n.o 3\n.type f\n0- 1-0\n11 -11\n",
                        {"0\n1\n", "3\n", "3\n"}},
        several_outputs{"TypeFrPerOutput",
                        ".i 2\n.o 2\n.type fr\n00 10\n01 01\n11 ~0\n",
                        {"0\nx2\nx3\n", "1\nx2\n"}},
        several_outputs{
            "TypeRPerOutput", ".i 2\n.o 2\n.type r\n0- 01\n", {"2\n3\n", "0\n1\n2\n3\n"}},
        several_outputs{"BarBetweenInputsAndOutputs",
                        ".i 3\n.o 2\n1-0|1 1\n0 0 0 | 4 2\n",
                        {"0\n4\n6\n", "x0\n4\n6\n"}},
        several_outputs{
            "RepeatedCubeListsOnce", ".i 2\n.o 2\n-1 11\n-1 11\n-1 1-\n", {"1\n3\n", "x1\nx3\n"}},
        several_outputs{"SixtyFourOutputs", ".i 1\n.o 64\n1 1" + std::string(62, '0') + "1\n",
                        [] {
                            // The 62 outputs between the first and the last have a 0 in the only
                            // cube, so their lists stay empty. The 1 in the last column checks
                            // that the 64th output, the highest allowed, is neither lost nor mixed
                            // up with another.
                            std::vector<std::string> lists(64);
                            lists.front() = lists.back() = "1\n";
                            return lists;
                        }()}),
    [](const auto& info) { return std::string(info.param.name); });

// Several outputs' names are kept in order, and an output may not bear an input's name.
TEST(PlaInput, KeepsTheNamesOfSeveralOutputs)
{
    pla_reader named("f.pla");
    const pla_function function = read_function(".i 2\n.o 3\n.ilb a b\n.ob s c z\n11 111\n", named);
    EXPECT_EQ(function.names.outputs, (std::vector<std::string>{"s", "c", "z"}));
    // The output name a is read before the inputs are named, so the clash can only show at the
    // .ilb line: names are checked against both lists, whichever comes first.
    pla_reader clash("f.pla");
    EXPECT_THROW(read_function(".i 2\n.o 2\n.ob s a\n.ilb a b\n", clash), run_error);
}

} // namespace
