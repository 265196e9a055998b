#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace pixmoor::test {

// Permissions do not bind an administrator, and tests often run as root (CI does): a case
// about what permissions refuse runs in a child process as an ordinary user. Run as root,
// the child becomes nobody; run by anyone else, it keeps that user's ids.

// The user a root test run drops to.
inline constexpr unsigned UnprivilegedId = 65534;

// Gives the file or folder to the user that the child runs as (nothing to do unless root).
// False when that fails.
bool GiveToUnprivilegedUser(const std::filesystem::path& path);

// Runs the action in a child process as that user and answers the text the action
// returned, or a text that says why the child could not run it.
std::string RunUnprivileged(const std::function<std::string()>& action);

}  // namespace pixmoor::test
