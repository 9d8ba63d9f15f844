#include "AssertReporter.h"

#include "Config.h"

#include <BWAPI/Game.h>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string_view>

namespace AssertReporter
{
namespace
{
// The last component of a path, so that __FILE__ reports as the class's source file name.
std::string_view baseName(const char* file)
{
    if (!file)
    {
        return {};
    }
    const std::string_view path(file);
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string formatReport(const char* condition, const char* file, int line, const char* message,
                         const std::string& time)
{
    std::string text = "\n";
    text += "!Assert:   ";
    text += condition ? condition : "";
    text += "\nFile:      ";
    text += baseName(file);
    text += "\nMessage:   ";
    text += message ? message : "";
    text += "\nLine:      ";
    text += std::to_string(line);
    text += "\nTime:      ";
    text += time;
    text += "\n";
    return text;
}
}

std::string currentDateTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[80] = {};
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d_%X", &local);
    return buffer;
}

void appendToErrorLog(const std::string& text)
{
    // A plain append: other readers and writers of the file are not shut out.
    std::ofstream log(Config::Debug::ErrorLogFilename, std::ios::out | std::ios::app);
    if (!log)
    {
        return;
    }
    log << text;
    log.flush();
}

void report(const char* condition, const char* file, int line, const char* format, ...)
{
    char message[MessageBufferSize] = {};
    if (format)
    {
        va_list args;
        va_start(args, format);
        // vsnprintf stops at the buffer's end and always writes the terminating zero.
        std::vsnprintf(message, sizeof message, format, args);
        va_end(args);
    }

    const std::string text = formatReport(condition, file, line, message, currentDateTime());
    std::cerr << text;
    std::cerr.flush();

    // A check may fail before the host has handed over the game.
    if (BWAPI::BroodwarPtr)
    {
        BWAPI::Broodwar->printf("%s", text.c_str());
    }

    if (Config::Debug::LogAssertToErrorFile)
    {
        appendToErrorLog(text);
    }
}
}
