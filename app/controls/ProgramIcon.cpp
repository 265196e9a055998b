/*
 * Loads the program icon from an image in Qt's compiled resources.
 */
#include "app/controls/ProgramIcon.h"

namespace pixmoor {

QIcon ProgramIcon() {
    return QIcon(QStringLiteral(":/pixmoor/pixmoor-48.png"));
}

}  // namespace pixmoor
