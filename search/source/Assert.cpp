/*
 * Turns a failed check into a report that goes both to the standard error stream and into the
 * thrown ZARNException. Both overloads of reportAssertionFailure end in fail, which leaves only by
 * throwing; the variadic one first formats its message into a local buffer.
 */
#include "Assert.h"
#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace ZARN
{
namespace
{
// Reports name the source file, not the path it was compiled from.
const char* baseName(const char* file)
{
    // Ends just past the last separator of either kind: "a/b\c.cpp" gives "c.cpp", and a name
    // without separators comes back whole.
    const char* name = file;
    for (const char* p = file; *p != '\0'; ++p)
        if (*p == '/' || *p == '\\') name = p + 1;
    return name;
}

[[noreturn]] void fail(const char* condition, const char* file, int line, const std::string& message)
{
    std::cerr << "Assertion thrown!\n";
    std::ostringstream report;
    report << "\n"
           << "!Assert:   " << condition << "\n"
           << "File:      " << baseName(file) << "\n"
           << "Message:   " << message << "\n"
           << "Line:      " << line << "\n";
    std::cerr << report.str();
    throw ZARNException(report.str());
}
}

void reportAssertionFailure(const char* condition, const char* file, int line) { fail(condition, file, line, ""); }

void reportAssertionFailure(const char* condition, const char* file, int line, const char* format, ...)
{
    std::string message;
    if (format != nullptr)
    {
        char buffer[4096] = {};
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof(buffer), format, args);
        va_end(args);
        message = buffer;
    }
    fail(condition, file, line, message);
}
}
