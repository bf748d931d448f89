#pragma once

#include "app/framework/Dialog.h"

namespace tarvik {

// The about box: dialog template 100 as it stands.
class CAboutDlg : public Dialog {
public:
    CAboutDlg();
};

}
