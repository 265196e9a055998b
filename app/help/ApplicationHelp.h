#pragma once

#include <string>

namespace pixmoor {

// The application's help file, as the help requests of every window use it. Empty until
// the main form names it; kept on the application object, so it lives as long as that.
std::string ApplicationHelpFile();
void SetApplicationHelpFile(const std::string& fileName);

// The help file that belongs to an executable: its full name with the extension replaced
// by ".hlp" (added when it has none).
std::string HelpFileOf(const std::string& executable);
// The help file of the running program, found through the executable's real path, so a
// link to it elsewhere (bin/pixmoor) still finds the help file that lies beside it.
std::string ProgramHelpFile();

}  // namespace pixmoor
