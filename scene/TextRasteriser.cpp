#include "scene/TextRasteriser.h"

namespace tarvik {

namespace {

// Drawing runs on one thread; the shell installs this once before anything is drawn.
TextRasteriser* g_rasteriser { nullptr };

}

void InstallTextRasteriser(TextRasteriser* rasteriser)
{
    g_rasteriser = rasteriser;
}

TextRasteriser* InstalledTextRasteriser()
{
    return g_rasteriser;
}

}
