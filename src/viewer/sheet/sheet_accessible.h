#pragma once

namespace kalvaro {

class SheetView;

// What assistive technology reads of the sheet: the sheet named after the page on show
// ("Page of Top, 43 parts") with how to walk it, and each component of the page as a child
// (its texts and name, its kind and place), which the keyboard's cursor focuses and whose
// press opens it. Installed once for the program.
void InstallSheetAccessible();

// Tells assistive technology that the keyboard's cursor is on component index now (-1: on the
// sheet itself), or that another page is on show.
void TellCursor(SheetView& sheet, int index);
void TellPageChanged(SheetView& sheet);

}  // namespace kalvaro
