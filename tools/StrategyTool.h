#pragma once

namespace tarvik {

// The whole of tarvik-strategy: parses the UTF-8 arguments, runs the command, reports a failure
// in one line on standard error, and returns the process's exit status. Each platform's main
// calls it.
int RunStrategyTool(int argc, char** argv);

}
