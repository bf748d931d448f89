#pragma once

#include <string>

namespace tarvik::probe {

// The cell of every text that the Windows program draws for one scene, "x y width height" a line.
std::string SceneTextCells(int beanA, int beanB, int walker, int mode);

}
