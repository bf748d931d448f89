// One header of ours, named by the test, compiled with a layer's view of the tree.
#include TARVIK_PROBE_HEADER
