#pragma once

#include <QIcon>

namespace pixmoor {

// The program's icon, built into the program, for every window and the About box.
QIcon ProgramIcon();

}  // namespace pixmoor
