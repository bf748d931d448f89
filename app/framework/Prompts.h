#pragma once

#include <string>
#include <string_view>

namespace tarvik {

// The modal boxes and file dialogs the program asks the user with, over the program's main
// window (none before it has one). Texts and paths are UTF-8. Each platform's are in qt/ and
// win32/; tests put in their own so that nothing blocks.
class Prompts {
public:
    virtual ~Prompts() = default;

    // One OK button, no icon; returns when the user dismisses it.
    virtual void ShowMessage(std::string_view text, std::string_view caption);
    // Empty when the user cancels.
    virtual std::string AskOpenFileName();
    // Asks before replacing an existing file; empty when the user cancels.
    virtual std::string AskSaveFileName(std::string const& suggestedName);
};

}
