#pragma once

#include "Keyboard.h"
#include "World.h"

#include <string>

namespace tarvik {

// The state in words, for screen readers: where the beans, the walker and the red line are,
// which bean the walker heads for, the speed, and whether it plays. In the user's language.
std::string StateSentence(World const& world);

// The same followed by the item the keyboard picked and where it is, for a scene whose keyboard
// mark shows.
std::string StateSentence(World const& world, Pick picked);

}
