#pragma once

#include <cstdint>
#include <vector>

#include "platform/Palette.h"

namespace pixmoor {

// The platform's nearest palette entry (smallest squared RGB distance, the first entry on
// ties), found without looking at every entry: the entries are kept sorted by green, and
// the search walks outwards from the wanted green until the green difference alone is
// farther than the best entry so far.
class TNearestColorSearch {
public:
    explicit TNearestColorSearch(const TPalette& palette);

    // 0 for an empty palette, as the platform answers.
    std::uint8_t NearestIndex(TColor color) const;

private:
    struct TEntry {
        int Green;
        int Red;
        int Blue;
        int Index;
    };

    std::vector<TEntry> m_byGreen;
};

}  // namespace pixmoor
