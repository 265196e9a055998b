#pragma once

#include <string>

namespace pixmoor {

// Where the save dialog opens before anything was saved: the user's pictures folder when
// there is one, else the home folder. Never the working folder, which for a program
// started from a menu is wherever the desktop happened to start it.
std::string FirstSaveFolder();

}  // namespace pixmoor
