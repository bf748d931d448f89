#pragma once

#include <string>

namespace tarvik {

// Why a file call failed with the system's error `code`, in the user's language.
std::string ErrorReason(unsigned long code);

}
