#pragma once
// The one exception the library throws for a failed check. It carries the full report text that
// was also written to the standard error stream.
#include <exception>
#include <string>

namespace ZARN
{
class ZARNException : public std::exception
{
public:
    explicit ZARNException(std::string report);
    ~ZARNException() override = default;
    const char* what() const noexcept override;

private:
    std::string _report;
};
}
