#pragma once

#include "scene/PixelImage.h"

namespace tarvik {

class OutputFile;

// Writes the image as an 8-bit RGB PNG (OutputFile.h says how); the image is encoded whole first,
// so the file is written in one go or not at all. A failure is a CommandFailure naming the path.
void SavePng(PixelImage const& image, OutputFile const& output);

}
