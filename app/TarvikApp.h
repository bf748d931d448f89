/*
 * The application class, adding its own start-up and About command.
 */
#pragma once

#include "app/framework/Application.h"

namespace tarvik {

class CTarvikApp : public Application {
public:
    CTarvikApp();

    bool InitInstance() override;

    void OnAboutCommand();
};

}
