#include "qtgraphics/QtGraphicsModule.h"

namespace pixmoor {

namespace {

// Programs that link Qt Gui anyway (the wizard, the tests) link these objects in whole;
// this makes them use the graphics at hand instead of loading the module.
[[maybe_unused]] const bool linkedIn = (UseQtGraphics(QtGraphicsModule()), true);

}  // namespace

}  // namespace pixmoor
