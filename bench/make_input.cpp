// Writes a deterministic benchmark input file to standard output.
//   qmc_make_input random VARIABLES PERCENT SEED [MOST_LINES]
//                                                  a random function: PERCENT% of the minterms,
//                                                  about 5% of them don't-cares, in random order;
//                                                  the first MOST_LINES lines when given
//   qmc_make_input cube10                          a 10-dimensional cube in 16 variables plus 8
//                                                  scattered minterms
//   qmc_make_input fill                            cubes whose implicants fill the term table to
//                                                  99144 of its 100000 rows
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// splitmix64: the same numbers on every platform, unlike the standard distributions.
struct generator {
    std::uint64_t state;
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    std::uint64_t below(std::uint64_t bound) { return next() % bound; }
};

void shuffle(std::vector<std::string>& lines, generator& random)
{
    for (std::size_t k = lines.size(); k > 1; --k)
        std::swap(lines[k - 1], lines[random.below(k)]);
}

void print(const std::vector<std::string>& lines)
{
    for (const auto& line : lines)
        std::printf("%s\n", line.c_str());
}

// Every minterm of the cube whose free variables are the low `free_bits` bits above `prefix`.
void add_cube(std::vector<std::string>& lines, unsigned prefix, int free_bits)
{
    for (unsigned m = 0; m < (1u << free_bits); ++m)
        lines.push_back(std::to_string(prefix | m));
}

int usage()
{
    std::fprintf(
        stderr,
        "usage: qmc_make_input random VARIABLES PERCENT SEED [MOST_LINES] | cube10 | fill\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    const std::string kind = argv[1];
    std::vector<std::string> lines;
    if (kind == "random" && (argc == 5 || argc == 6)) {
        const int variables = std::atoi(argv[2]);
        const int percent = std::atoi(argv[3]);
        generator random{static_cast<std::uint64_t>(std::atoll(argv[4]))};
        if (variables < 1 || variables > 16 || percent < 1 || percent > 100)
            return usage();
        for (unsigned m = 0; m < (1u << variables); ++m) {
            if (random.below(100) >= static_cast<unsigned>(percent))
                continue;
            const bool dont_care = random.below(100) < 5;
            lines.push_back(std::to_string(m));
            if (dont_care)
                lines.back().insert(0, 1, 'x');
        }
        shuffle(lines, random);
        if (argc == 6 && lines.size() > static_cast<std::size_t>(std::atoll(argv[5])))
            lines.resize(static_cast<std::size_t>(std::atoll(argv[5])));
    } else if (kind == "cube10" && argc == 2) {
        generator random{10};
        add_cube(lines, 0x5400, 10); // variables a..f fixed, the low 10 free
        for (int k = 0; k < 8; ++k)
            lines.push_back(std::to_string(random.below(0x5400)));
        shuffle(lines, random);
        if (argc == 6 && lines.size() > static_cast<std::size_t>(std::atoll(argv[5])))
            lines.resize(static_cast<std::size_t>(std::atoll(argv[5])));
    } else if (kind == "fill" && argc == 2) {
        // Cubes two or more positions apart never merge with each other, so the table holds
        // 3^10 + 3^9 + 3^9 + 3^6 = 99144 rows.
        add_cube(lines, 0x0000, 10);
        add_cube(lines, 0xc000, 9);
        add_cube(lines, 0x3000, 9);
        add_cube(lines, 0x0c00, 6);
    } else {
        return usage();
    }
    print(lines);
    return 0;
}
