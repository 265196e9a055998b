#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pixmoor {

// Writes the bytes to a temporary file in the target's folder and renames it over the
// target, so that a failed save never destroys the file that was there. Raises
// EFCreateError with the target's name when any step fails.
void SaveFileAtomically(const std::string& fileName, const std::vector<std::uint8_t>& bytes);

}  // namespace pixmoor
