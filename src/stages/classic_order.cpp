#include "classic_order.h"

#include <algorithm>
#include <utility>

classic_order::classic_order(std::vector<std::int32_t> first_row) : first_row_(std::move(first_row))
{
}

std::vector<std::int32_t> classic_order::key(cube implicant) const
{
    const std::uint32_t top = implicant.val | implicant.dash;
    std::vector<std::int32_t> key{first_row_[top]};
    for (std::uint32_t rest = implicant.dash; rest != 0; rest &= rest - 1)
        key.push_back(first_row_[top & ~(rest & (~rest + 1))]);
    std::sort(key.begin() + 1, key.end());
    return key;
}
