#include "scene/qt/QtText.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <clocale>

// Fonts need a running QGuiApplication; no window is ever shown.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    tarvik::InstallQtText();
    // Qt adopts the user's locale; the labels are formatted in the C one, as the program does.
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
