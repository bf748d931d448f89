#pragma once

#include <functional>
#include <string_view>

namespace tarvik {

// The owner's modal message box (one OK button); returns when the user dismisses it. UTF-8 texts.
using MessagePrompt = std::function<void(std::string_view text, std::string_view caption)>;

inline constexpr std::string_view kMessageCaption = "Tarvik";

}
