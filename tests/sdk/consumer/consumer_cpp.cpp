// The same consumer, compiled as C++: a MinGW C++ program links the C++ runtime too.
#include "consumer.c"
