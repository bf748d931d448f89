#pragma once

#include "app/framework/win32/FrameWindow.h"

namespace tarvik {

// The frame: 1000 by 240 at (0, 240), a caption without system menu or buttons, resizable.
class CMainFrame : public FrameWindow {
public:
    static constexpr int kX = 0;
    static constexpr int kY = 240;
    static constexpr int kWidth = 1000;
    static constexpr int kHeight = 240;
    static constexpr std::uint32_t kStyle = kStyleCaption | kStyleThickFrame | kStyleMinimizeBox
        | kStyleMaximizeBox | kStyleAddToTitle;

    bool PreCreateWindow(CreateStruct& cs) override;
};

}
