/*
 * Joins the executable's folder and the build's table path; a QCoreApplication must exist before
 * the call.
 */
#include "app/TarvikView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace tarvik {

std::string InstalledTablePath()
{
    QString const path = QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/')
        + QStringLiteral(TARVIK_INSTALLED_TABLE));
    return QFile::encodeName(path).toStdString();
}

}
