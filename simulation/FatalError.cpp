/*
 * Writes the message to standard error, then throws an int, which a std::exception handler does
 * not catch.
 */
#include "FatalError.h"

#include <iostream>

namespace Clashmere
{
void fatalError(const std::string& message)
{
    std::cerr << "\n\n\nClashmere Fatal Error: \n\n\n      " << message << "\n\n";
    throw -1;
}
}
