#pragma once
// Failed checks. ZARN_ASSERT(condition, format, arguments...) reports the condition's source text,
// the file and line of the check and the formatted message, then throws ZARNException. Checks are
// always compiled in and always placed before the change they guard, so a failing operation leaves
// its object as it was.
#include "ZARNException.h"

namespace ZARN
{
// Writes "Assertion thrown!" and the report to the standard error stream and throws the report as
// ZARNException. The message is cut to 4095 characters; without a format it is empty.
[[noreturn]] void reportAssertionFailure(const char* condition, const char* file, int line);
[[noreturn]] void reportAssertionFailure(const char* condition, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
}

#define ZARN_ASSERT(condition, ...)                                                                  \
    do                                                                                               \
    {                                                                                                \
        if (!(condition)) [[unlikely]]                                                               \
            ::ZARN::reportAssertionFailure(#condition, __FILE__, __LINE__ __VA_OPT__(, ) __VA_ARGS__); \
    } while (false)

// The same check with the condition text of the report given apart from the compiled test, where
// the two differ (an "id >= 0" half that an unsigned id makes pointless).
#define ZARN_ASSERT_AS(conditionText, condition, ...)                                                \
    do                                                                                               \
    {                                                                                                \
        if (!(condition)) [[unlikely]]                                                               \
            ::ZARN::reportAssertionFailure(conditionText, __FILE__, __LINE__ __VA_OPT__(, ) __VA_ARGS__); \
    } while (false)
