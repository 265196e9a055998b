#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pixmoor {

// Saves the bytes under fileName the way careful editors do, respecting what is there:
// - a new or existing regular file is written to a temporary file in its folder, flushed
//   to disk and renamed over it, so a failed save never destroys the file that was there;
//   the replaced file's permission bits (and, where allowed, its owner) are kept;
// - a symbolic link is followed: the file it points to is replaced, the link stays;
// - anything else that exists (a device, a FIFO with a reader) is written straight into;
// - an existing file the user may not write is refused, never replaced.
// Every failure raises EFCreateError "Cannot create file "%s". %s" with fileName and the
// system's reason.
void SaveFileAtomically(const std::string& fileName, const std::vector<std::uint8_t>& bytes);

}  // namespace pixmoor
