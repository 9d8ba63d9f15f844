#pragma once
// The simulator's single error path: every failed check of the library ends here.
#include <string>

namespace Clashmere
{
// Writes the message under the library's banner to the standard error stream and throws the
// integer -1. The library catches nothing; callers that must survive a broken fight catch the int.
[[noreturn]] void fatalError(const std::string& message);
}
