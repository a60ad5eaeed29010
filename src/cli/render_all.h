#pragma once

#include <functional>
#include <string>

#include "cli/command.h"
#include "model/formats/view_settings.h"

namespace kalvaro::cli {

// `render LIB.mtr --all -o DIR`: every model of a library as pictures in folders that follow
// its tree. look puts the drawing options render shares with a single page (--alone-color,
// --no-grid) into the library's settings.
int RenderAll(const Args& args, const std::string& input, const std::string& folder,
              const std::function<void(ViewSettings&)>& look, Output& output);

// The options that only --all takes.
bool HasAllOptions(const Args& args);

}  // namespace kalvaro::cli
