// Helpers shared by the test suites: running the stages in-process, temporary folders, files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Runs every stage from parsing `contents` to choosing the cover on a reset table, with the
// console report captured and returned (the line count line included). Throws what a stage throws.
std::string run_stages(const std::string& contents);

// The bytes "output.txt" would receive for the current table.
std::string formatted_output();

// A fresh folder under the system's temporary directory, removed with everything in it.
class temp_folder {
public:
    temp_folder();
    ~temp_folder();
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& contents);
