#pragma once
// Reading one setting from a section of the configuration file. A key that is absent leaves the
// setting as it is; a value of another type is reported (a bool setting then becomes false; an int
// or string setting keeps its value, which is never read from a value of another type).
#include <rapidjson/document.h>

#include <string>

namespace JSONTools
{
void readBool(const char* key, const rapidjson::Value& section, bool& setting);
void readString(const char* key, const rapidjson::Value& section, std::string& setting);
// A JSON integer that fits 32 bits.
void readInt(const char* key, const rapidjson::Value& section, int& setting);

// The member, or null when the section is not an object or has no such member.
const rapidjson::Value* member(const rapidjson::Value& section, const std::string& key);
std::string text(const rapidjson::Value& string);
}
