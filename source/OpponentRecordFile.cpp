#include "OpponentRecordFile.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <unistd.h>

namespace OpponentRecordFile
{
namespace
{
// Longer escaped names are cut and marked with a hash, to stay well inside path length limits.
constexpr std::size_t MaxStemLength = 120;
constexpr std::size_t CutStemLength = 100;

std::string escape(unsigned char c)
{
    static const char* digits = "0123456789ABCDEF";
    return {'%', digits[c >> 4], digits[c & 15]};
}

bool safeInFileName(unsigned char c)
{
    if (c <= 0x20 || c >= 0x7F)
    {
        return false;
    }
    for (char bad : std::string_view("<>:\"/\\|?*%"))
    {
        if (c == static_cast<unsigned char>(bad))
        {
            return false;
        }
    }
    return true;
}

bool isWindowsDeviceName(const std::string& stem)
{
    std::string base = stem.substr(0, stem.find('.'));
    for (char& c : base)
    {
        if (c >= 'a' && c <= 'z')
        {
            c = char(c - 'a' + 'A');
        }
    }
    static const std::array<const char*, 7> plain{"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
    for (const char* name : plain)
    {
        if (base == name)
        {
            return true;
        }
    }
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
           base[3] >= '0' && base[3] <= '9';
}

std::uint64_t fnv1a(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text)
    {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<int> parseCount(const std::string& token)
{
    int value = 0;
    const char* end = token.data() + token.size();
    const auto [ptr, error] = std::from_chars(token.data(), end, value);
    if (error != std::errc() || ptr != end || value < 0 || token.empty())
    {
        return std::nullopt;
    }
    return value;
}
}

std::string fileName(const std::string& enemyName)
{
    if (enemyName.empty())
    {
        return "%.txt";
    }
    std::string stem;
    for (std::size_t i = 0; i < enemyName.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(enemyName[i]);
        if (c == ' ')
        {
            stem += '_';
        }
        else if (safeInFileName(c) && !(i == 0 && c == '.'))
        {
            stem += char(c);
        }
        else
        {
            stem += escape(c);
        }
    }
    if (isWindowsDeviceName(stem))
    {
        stem = escape(static_cast<unsigned char>(stem[0])) + stem.substr(1);
    }
    if (stem.size() > MaxStemLength)
    {
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llX", static_cast<unsigned long long>(fnv1a(enemyName)));
        stem = stem.substr(0, CutStemLength) + "%%" + hash;
    }
    return stem + ".txt";
}

std::string encodeStrategyName(const std::string& name)
{
    std::string token;
    for (char ch : name)
    {
        const auto c = static_cast<unsigned char>(ch);
        token += (c <= 0x20 || c == 0x7F || c == '%') ? escape(c) : std::string(1, ch);
    }
    return token;
}

std::string decodeStrategyName(const std::string& token)
{
    std::string name;
    for (std::size_t i = 0; i < token.size(); ++i)
    {
        if (token[i] == '%' && i + 2 < token.size() && hexValue(token[i + 1]) >= 0 && hexValue(token[i + 2]) >= 0)
        {
            name += char(hexValue(token[i + 1]) * 16 + hexValue(token[i + 2]));
            i += 2;
        }
        else
        {
            name += token[i];
        }
    }
    return name;
}

std::optional<Line> parseLine(const std::string& line)
{
    std::istringstream in(line);
    std::string name, wins, losses;
    if (!(in >> name >> wins >> losses))
    {
        return std::nullopt;
    }
    const auto w = parseCount(wins);
    const auto l = parseCount(losses);
    if (!w || !l)
    {
        return std::nullopt;
    }
    return Line{decodeStrategyName(name), *w, *l};
}

std::string formatLine(const std::string& name, int wins, int losses)
{
    return encodeStrategyName(name) + " " + std::to_string(wins) + " " + std::to_string(losses) + "\n";
}

ReadStatus readText(const std::string& path, std::string& text)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
    {
        return ReadStatus::Missing;
    }
    if (status.type() != std::filesystem::file_type::regular)
    {
        return ReadStatus::Unreadable;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return ReadStatus::Unreadable;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
    {
        return ReadStatus::Unreadable;
    }
    text = content.str();
    return ReadStatus::Read;
}

bool writeText(const std::string& path, const std::string& text)
{
    const std::filesystem::path target(path);
    std::error_code error;
    if (target.has_parent_path())
    {
        std::filesystem::create_directories(target.parent_path(), error);
    }
    // A link in place of the record could point anywhere: never write through one.
    if (std::filesystem::is_symlink(target, error))
    {
        return false;
    }
    // The temporary file gets a fresh name and is created exclusively, so a file or link planted
    // beside the record is never followed, and two games writing into one folder do not collide.
    std::string temporary = target.string() + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
    {
        return false;
    }
    bool written = true;
    for (std::size_t done = 0; written && done < text.size();)
    {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        written = n > 0;
        done += written ? std::size_t(n) : 0;
    }
    written = ::close(fd) == 0 && written;
    if (written)
    {
        std::filesystem::rename(temporary, target, error);
    }
    if (!written || error)
    {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}
}
