#pragma once

#include <optional>

namespace kalvaro {

// Answers --version and --help on standard output before any window or display is needed;
// the exit code when it answered, nothing when the window should start.
std::optional<int> AnswerWithoutWindow(int argc, char** argv);

}  // namespace kalvaro
