#pragma once

#include "world/World.h"

namespace tarvik {

// The lab puts the beans and the walker where the reader points through the world's own pointer
// operations: a press on the item, a move to the position and a release, as a drag with the mouse
// would. So the world's rules hold as they do for the mouse: only an idle world is dragged.
// Each returns what the view has to repaint (RedrawNone when the world is not idle).

// Bean A to `a` and bean B to `b`, whatever lay where before (two beans on one position included).
Redraw DragBeansTo(World& world, int a, int b);

Redraw DragWalkerTo(World& world, int walker);

}
