#pragma once

#include "world/World.h"

namespace tarvik {

// The page's one world, shown in the scene; the strategy lab works on it too.
World& PageWorld();

}
