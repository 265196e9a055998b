#pragma once

namespace pixmoor {

// The program's version, as the About box shows it and --version prints it.
inline constexpr const char* ProgramVersion = "1.0.0.8";

}  // namespace pixmoor
