#include "scene/win32/GdiText.h"

#include <gtest/gtest.h>

// The texts by GDI, as the Windows program draws them; no window is ever shown.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    tarvik::InstallGdiText();
    return RUN_ALL_TESTS();
}
