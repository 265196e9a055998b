#pragma once

#include <QUrl>
#include <functional>
#include <string>

namespace pixmoor {

// Hands an address or a file to the desktop, which opens it in the user's browser or the
// program chosen for that kind of file.
using TUrlOpener = std::function<void(const QUrl&)>;
// The desktop's own handler (QDesktopServices); never a command line.
void OpenUrlOnDesktop(const QUrl& url);

// Opens the target when it names an existing file or contains "www" (a web address such
// as the About box's link); anything else is ignored, and so is a desktop that cannot open
// it. A relative file name is taken from the program's folder, or from the current folder
// when NoWorkDir is true; an address without a scheme is a web address.
void OpenWithShell(const std::string& target, bool NoWorkDir,
                   const TUrlOpener& open = OpenUrlOnDesktop);

}  // namespace pixmoor
