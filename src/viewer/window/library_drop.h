#pragma once

#include <QString>

class QMimeData;

namespace kalvaro {

// The library file a drag from outside the program carries: the first local file it names
// whose name ends in ".mtr", case aside; empty when it carries none.
QString DroppedLibrary(const QMimeData* data);

}  // namespace kalvaro
