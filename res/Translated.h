#pragma once

#include <QString>

#include <string_view>

namespace tarvik::res {

// A text of the resource tables in the user's language (the Qt edition's catalogues).
QString Translated(char const* context, std::string_view source);

}
