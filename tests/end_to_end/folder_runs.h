// Runs of a program in a test's temporary folder: any tool, or the built qmc without its pause.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "process_runner.h"
#include "test_support.h"

inline process_result run_in(const temp_folder& folder, const std::filesystem::path& program,
                             std::vector<std::string> arguments)
{
    process_options options;
    options.program = program;
    options.arguments = std::move(arguments);
    options.folder = folder.path();
    return run_process(options);
}

inline process_result run_qmc(const temp_folder& folder, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "--no-pause");
    return run_in(folder, QMC_BINARY, std::move(arguments));
}
