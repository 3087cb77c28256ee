#include "classic_order.h"

#include <algorithm>
#include <utility>

classic_order::classic_order(std::vector<std::int32_t> first_row) : first_row_(std::move(first_row))
{
}

std::vector<std::int32_t> classic_order::key(cube implicant) const
{
    const std::uint32_t top = implicant.val | implicant.dash;
    std::vector<std::int32_t> key{place(top)};
    for (std::uint32_t rest = implicant.dash; rest != 0; rest &= rest - 1)
        key.push_back(place(top & ~(rest & (~rest + 1))));
    std::sort(key.begin() + 1, key.end());
    return key;
}
