/*
 * Compares a lone argument with two fixed words and prints the reply through stdio; main returns
 * the 0 at once, while nullopt sends it on to build the QApplication.
 */
#include "app/command_line.h"

#include <cstdio>
#include <cstring>

#include "version/version.h"

namespace kalvaro {

std::optional<int> AnswerWithoutWindow(int argc, char** argv) {
  // argc counts the program name, so with a second argument even --help goes on to the window.
  if (argc != 2) return std::nullopt;
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("kalvaro %s\n", kVersion);
    return 0;
  }
  if (std::strcmp(argv[1], "--help") == 0) {
    std::printf(
        "Usage: kalvaro [LIBRARY.mtr]\n"
        "Browses, views and prints libraries of digital-logic circuit models; opens LIBRARY.mtr\n"
        "at start when it is given.\n"
        "  --help     this text\n"
        "  --version  the version of Kalvaro\n"
        "kalvaro-cli does the same work from a shell: kalvaro-cli --help lists its commands.\n");
    return 0;
  }
  return std::nullopt;
}

}  // namespace kalvaro
