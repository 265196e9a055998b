#pragma once

namespace pixmoor {

// Qt lays out text only once a GUI application object exists. The wizard has one; the
// command-line tool and the tests do not, so the first text a metafile draws makes a
// windowless one (the "offscreen" platform) that lives until the process ends. False
// when a non-GUI application object already exists and text cannot be drawn.
bool EnsureFontSupport();

}  // namespace pixmoor
