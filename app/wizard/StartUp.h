#pragma once

#include <functional>
#include <memory>

#include "app/wizard/AboutBox.h"

class QWidget;

namespace pixmoor {

class THelpEngine;

using TMainFormFactory = std::function<std::unique_ptr<QWidget>()>;

// The program's way in, up to its message loop: the application's title, the busy cursor,
// the About box as the splash (without OK) until its timer's first tick, then the main
// form made while the splash still shows; the splash freed and the cursor restored.
// Returns the main form, not yet shown.
std::unique_ptr<QWidget> StartUp(THelpEngine& help, const TAboutBoxSettings& splash,
                                 const TMainFormFactory& createMainForm);

// StartUp, then the message loop until the main form closes; returns the program's exit
// code.
int RunProgram(THelpEngine& help, const TAboutBoxSettings& splash,
               const TMainFormFactory& createMainForm);

}  // namespace pixmoor
