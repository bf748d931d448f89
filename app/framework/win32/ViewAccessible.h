#pragma once

#include "app/framework/AccessibleView.h"

#include <cstdint>

namespace tarvik {

class ViewHwnd;

// A view's answer to WM_GETOBJECT: its MSAA client object (IAccessible over an AccessibleView)
// when the client is asked for and content is installed; 0 to leave the question to the default
// window procedure.
std::intptr_t AnswerGetObject(ViewHwnd& peer, std::uintptr_t wParam, std::intptr_t lParam);

// Tells screen readers, once the view's state was told anew, whether its buttons changed (Go
// became Stop, "+" and "-" came or went).
void NotifyButtonsChanged(ViewHwnd& peer);

}
