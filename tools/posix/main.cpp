/*
 * Passes the command line to RunStrategyTool and returns its status.
 */
#include "tools/StrategyTool.h"

int main(int argc, char** argv)
{
    return tarvik::RunStrategyTool(argc, argv);
}
