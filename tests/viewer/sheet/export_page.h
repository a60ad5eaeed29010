#pragma once

#include "drawing/page_reader.h"
#include "drawing/page_state.h"
#include "drawing/text_measure.h"
#include "model/formats/view_settings.h"

namespace kalvaro::testing {

// At zoom 10 the sheet of 400 x 300 units is 800 x 600 pixels; one box component placed at
// (40, 20) with its texts above it, a thin wire along y = 50 and a bus along y = 200, both to
// x = 300. Without the sheet the drawing is the print extent, 120 x 60.
inline Page ExportTestPage() {
  return ParsePage(
      {"10,0,1,0,65280,0,400,300,0,0,0,0,0,0,0,0,1", "0;5;20,10,0,0;0,0,0;2,1,U1,0,-5,1,V9,10,-5;",
       "1;1;0,50;300,50;", "1;0;0,200;300,200;",
       "BOX,2,20,10;601,1;0,0;1,0,0,0,0;5,0,20,10;7,P,1,0,0,0,0,0,0,0;0,5,5,5;"},
      "export.mod", 10, MakeTextMeasure(96));
}

inline ViewSettings ExportTestSettings() {
  ViewSettings settings;
  settings.Zoom = 10;
  return settings;
}

}  // namespace kalvaro::testing
