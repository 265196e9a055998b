#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/ConversionOptions.h"
#include "cli/WorkingBitmap.h"

namespace pixmoor::cli {

// What the avatar command does to every source, as the wizard's settings.
struct TAvatarSettings {
    Limits Conversion;
    int Quality = 100;
    bool Transparent = false;
    std::optional<std::size_t> MaxBytes;
    // Keep an animated source's animation in a GIF avatar.
    bool Animate = false;
};

// Converts one source and writes the avatar as the wizard's Save does; raises on failure.
// The conversion hears the source's warnings, and what a byte limit made an animated
// avatar give up.
void MakeAvatar(const std::string& source, const std::string& destination,
                const TAvatarSettings& settings, TCommandConversion& conversion);

// Converts every source into the folder (made when missing) as NAME + extension, on every
// core. A failure or a warning prints one line naming its source and the rest go on; on a
// terminal a progress line counts the files. Returns 1 when any failed, else 0.
int RunAvatarBatch(const std::vector<std::string>& sources, const std::string& folder,
                   const std::string& extension, const TAvatarSettings& settings);

}  // namespace pixmoor::cli
