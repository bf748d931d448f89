/*
 * Asks Qt's installed translators for a table text, copied first because translate needs a
 * zero-terminated string.
 */
#include "res/Translated.h"

#include <QCoreApplication>

#include <string>

namespace tarvik::res {

QString Translated(char const* context, std::string_view source)
{
    return QCoreApplication::translate(context, std::string(source).c_str());
}

}
