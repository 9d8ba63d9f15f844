/*
 * Owns the report text, so the pointer from what() lives as long as the exception.
 */
#include "ZARNException.h"
#include <utility>

namespace ZARN
{
ZARNException::ZARNException(std::string report) : _report(std::move(report)) {}

const char* ZARNException::what() const noexcept { return _report.c_str(); }
}
