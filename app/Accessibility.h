#pragma once

namespace tarvik {

// Makes screen readers see every CTarvikView as a canvas named after what it shows, described by
// the state in words, with the scene's text buttons as actions. Call before the first view is
// made; more calls do nothing.
void InstallViewAccessibility();

// Each platform's part of it (qt/ViewAccessible.cpp, win32/Platform.cpp).
void InstallPlatformAccessibility();

}
