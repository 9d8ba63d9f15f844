#pragma once
// A configuration file written for one test into the test's temporary folder, and made the file
// that the reader reads.
#include "Config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

struct ConfigFile
{
    std::filesystem::path path = std::filesystem::path(::testing::TempDir()) /
                                 (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");

    ConfigFile() { Config::ConfigFile::ConfigFileLocation = path.string(); }
    ~ConfigFile() { std::filesystem::remove(path); }

    void write(const std::string& text) const
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
};
