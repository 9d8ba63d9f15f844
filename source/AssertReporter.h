#pragma once
// Failed-check reports. A check that fails anywhere in the bot calls report(); the report goes to
// the standard error stream, to the game as a message and, when Config::Debug::LogAssertToErrorFile
// is set, to the end of the error log. Nothing is thrown: the caller carries on with its own
// fallback value. Plain errors are reported with the condition text "false".
//
// The report, each line ended by a newline:
//
//     (empty line)
//     !Assert:   <condition>
//     File:      <source file name>
//     Message:   <formatted message>
//     Line:      <line number>
//     Time:      <local time, "%Y-%m-%d_%X">
#include <string>

namespace AssertReporter
{
// The message buffer holds at most this many bytes, the terminating zero included; a longer
// message is cut off there.
constexpr int MessageBufferSize = 1024;

// `file` may be a full path (__FILE__); only its last component is reported. `format` may be null,
// which leaves the message line empty.
void report(const char* condition, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// The local date and time, "%Y-%m-%d_%X".
std::string currentDateTime();

// Appends the text to the file named by Config::Debug::ErrorLogFilename, opened and closed again
// for this one text. A log that cannot be opened is skipped without a word.
void appendToErrorLog(const std::string& text);
}
