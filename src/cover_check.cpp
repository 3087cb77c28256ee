#include "cover_check.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "term.h"

namespace {

enum : std::uint8_t { kOff = 0, kCare = 1, kDontCare = 2 };

[[noreturn]] void internal_error(const std::string& what)
{
    throw run_error("internal error: " + what, 2);
}

} // namespace

// Works from the positions of the rows alone, not from the stages' own bookkeeping, so that a
// fault in the stages cannot hide itself.
void verify_cover()
{
    static std::uint8_t listed[kMaxMinterm + 1];
    static std::uint8_t on[kMaxMinterm + 1];
    const std::uint32_t inputs = 1u << variables;
    std::memset(listed, kOff, inputs);
    std::memset(on, 0, inputs);
    for (int r = 0; r < minterms; ++r) {
        std::uint8_t& kind = listed[tabela[r].value];
        kind = tabela[r].dc ? (kind == kCare ? kCare : kDontCare) : kCare;
    }

    for (int t = 0; t < licznik; ++t) {
        if (tabela[t].in_cover != 1)
            continue;
        const term_masks masks = masks_of(tabela[t]);
        const std::uint32_t free = masks.dash & (inputs - 1);
        const std::uint32_t fixed = masks.val & (inputs - 1);
        for (std::uint32_t sub = free;; sub = (sub - 1) & free) {
            on[fixed | sub] = 1;
            if (sub == 0)
                break;
        }
    }

    for (std::uint32_t m = 0; m < inputs; ++m) {
        if (listed[m] == kCare && !on[m])
            internal_error("the chosen terms leave care minterm " + std::to_string(m) + " uncovered");
        if (listed[m] == kOff && on[m])
            internal_error("the chosen terms cover minterm " + std::to_string(m) +
                           ", which the input does not list");
    }
}
