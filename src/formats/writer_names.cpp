#include "writer_names.h"

#include <algorithm>
#include <cassert>

std::vector<std::string> position_names(const function_names& names, int variables)
{
    assert(names.inputs.empty() || names.inputs.size() == static_cast<std::size_t>(variables));
    std::vector<std::string> by_position;
    for (int p = 0; p < variables; ++p) {
        const int column = variables - 1 - p;
        by_position.push_back(names.inputs.empty()
                                  ? std::string(1, static_cast<char>('a' + column))
                                  : names.inputs[static_cast<std::size_t>(column)]);
    }
    return by_position;
}

std::string unused_name(std::initializer_list<std::string> candidates,
                        const std::vector<std::string>& taken)
{
    assert(candidates.size() > 0);
    auto is_taken = [&](const std::string& name) {
        return std::find(taken.begin(), taken.end(), name) != taken.end();
    };
    for (const std::string& candidate : candidates)
        if (!is_taken(candidate))
            return candidate;
    const std::string& last = *(candidates.end() - 1);
    for (int k = 1;; ++k)
        if (!is_taken(last + std::to_string(k)))
            return last + std::to_string(k);
}

// Every default is reserved before any is renamed, so that output 1 renamed f11 where an input is
// f1 never takes output 11's name.
std::vector<std::string> output_names(const function_names& names, int outputs,
                                      const std::vector<std::string>& inputs,
                                      const std::string& single)
{
    assert(outputs >= 1);
    if (!names.outputs.empty()) {
        assert(names.outputs.size() == static_cast<std::size_t>(outputs));
        return names.outputs;
    }
    if (outputs == 1)
        return {single};
    std::vector<std::string> chosen;
    // Appended, not "f" + ..., which g++ 12 takes for an overlapping copy (-Wrestrict).
    for (int o = 0; o < outputs; ++o)
        chosen.push_back(std::string(1, 'f').append(std::to_string(o)));
    std::vector<std::string> taken = inputs;
    taken.insert(taken.end(), chosen.begin(), chosen.end());
    for (std::string& name : chosen) {
        if (std::find(inputs.begin(), inputs.end(), name) == inputs.end())
            continue;
        name = unused_name({name}, taken);
        taken.push_back(name);
    }
    return chosen;
}
