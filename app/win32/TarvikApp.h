/*
 * Application class that adds its own start-up and About command.
 */
#pragma once

#include "app/framework/win32/Application.h"

namespace tarvik {

class CTarvikApp : public Application {
public:
    CTarvikApp();

    bool InitInstance() override;

    void OnAboutCommand();
};

}
