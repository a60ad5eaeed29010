#pragma once

#include <QPoint>
#include <string>

#include "drawing/page_state.h"
#include "model/nets/page_nets.h"

namespace kalvaro {

// The nets of a laid-out page as a layer over its drawing, whose top left is origin on the
// sheet: a list box (class "nets") of one option per net with wires, named by DescribeNet. An
// option holds a path along all the net's segments, which site.css makes a transparent band
// that finds the net under the pointer, and (class "pins") a dot on each of its pins, hidden
// until the net is shown. The first option is in the Tab order, the others are reached from
// it with the arrow keys (site.js). Empty when no net has a wire.
std::string NetLayer(const Page& page, QPoint origin);

}  // namespace kalvaro
