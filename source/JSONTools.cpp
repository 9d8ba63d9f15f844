/*
 * Finds settings by key and stores a value only after its JSON type is confirmed, since
 * RapidJSON's typed getters assert on a mismatch; member supplies the value or null, and each
 * reader then tests the type and reports what does not fit.
 */
#include "JSONTools.h"

#include "AssertReporter.h"

namespace JSONTools
{
const rapidjson::Value* member(const rapidjson::Value& section, const std::string& key)
{
    // FindMember asserts on anything but an object, hence this test first.
    if (!section.IsObject())
    {
        return nullptr;
    }
    // The name refers to the key's characters without copying them, so it must not outlive key.
    const rapidjson::Value name(rapidjson::StringRef(key.data(), key.size()));
    const auto it = section.FindMember(name);
    return it == section.MemberEnd() ? nullptr : &it->value;
}

// Passing the length keeps characters that follow an embedded NUL.
std::string text(const rapidjson::Value& string) { return std::string(string.GetString(), string.GetStringLength()); }

void readBool(const char* key, const rapidjson::Value& section, bool& setting)
{
    const rapidjson::Value* value = member(section, key);
    if (!value)
    {
        return;
    }
    if (value->IsBool())
    {
        setting = value->GetBool();
        return;
    }
    AssertReporter::report("value[key].IsBool()", __FILE__, __LINE__, "%s should be a bool", key);
    setting = false;
}

void readString(const char* key, const rapidjson::Value& section, std::string& setting)
{
    const rapidjson::Value* value = member(section, key);
    if (!value)
    {
        return;
    }
    if (value->IsString())
    {
        setting = text(*value);
        return;
    }
    AssertReporter::report("value[key].IsString()", __FILE__, __LINE__, "%s should be a string", key);
}

void readInt(const char* key, const rapidjson::Value& section, int& setting)
{
    const rapidjson::Value* value = member(section, key);
    if (!value)
    {
        return;
    }
    // True only for whole numbers in the int range: 3.5 and 3000000000 are both reported.
    if (value->IsInt())
    {
        setting = value->GetInt();
        return;
    }
    AssertReporter::report("value[key].IsInt()", __FILE__, __LINE__, "%s should be an int", key);
}
}
