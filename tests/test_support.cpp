#include "test_support.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "input_file.h"
#include "minimisation.h"
#include "output_file.h"
#include "term.h"

namespace {

// Sends std::cout into a string for as long as it lives.
class captured_output {
public:
    captured_output() : saved_(std::cout.rdbuf(text_.rdbuf())) {}
    ~captured_output() { std::cout.rdbuf(saved_); }
    std::string text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* saved_;
};

} // namespace

std::string run_stages(const std::string& contents)
{
    reset_term_table();
    captured_output report;
    load_input(contents.data(), contents.size());
    std::cout << "Liczba lini w pliku wejsciowym " << minterms << "\n";
    ust_poczatkowe();
    zmienne();
    sklejanie();
    sklejenia();
    prime();
    essential();
    pokrycie();
    return report.text();
}

std::string formatted_output()
{
    static char text[kMaxOutputBytes];
    int lines = 0;
    return std::string(text, format_terms(text, lines));
}

temp_folder::temp_folder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qmc-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

temp_folder::~temp_folder()
{
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const std::filesystem::path& path, const std::string& contents)
{
    std::ofstream out(path, std::ios::binary);
    out << contents;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}
