#pragma once
// Shared helpers of the search library's tests: the action tables built once per process, short
// names for actions and a check on the message of a failed check.
#include <search/source/ActionType.h>
#include <search/source/ActionTypeData.h>
#include <search/source/GameStateBuilder.h>
#include <search/source/ZARNException.h>
#include <gtest/gtest.h>
#include <functional>
#include <string>

namespace SearchTest
{
inline void setUpTables()
{
    static const bool built = [] {
        ZARN::ActionTypeData::createRecords();
        ZARN::ActionTypeData::linkBuilders();
        ZARN::ActionTypeData::linkPrerequisites();
        ZARN::ActionTypes::buildTables();
        return true;
    }();
    (void)built;
}

inline ZARN::ActionType A(const std::string& name) { return ZARN::ActionTypes::FromName(name); }

// The report text of the failed check that `body` makes; empty when it makes none.
inline std::string failureOf(const std::function<void()>& body)
{
    try
    {
        body();
    }
    catch (const ZARN::ZARNException& e)
    {
        return e.what();
    }
    return "";
}

inline std::string messageLine(const std::string& message) { return "Message:   " + message + "\n"; }

class Tables : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { setUpTables(); }
};
}

#define EXPECT_FAILS_WITH(statement, message) \
    EXPECT_NE(SearchTest::failureOf([&] { statement; }).find(SearchTest::messageLine(message)), std::string::npos)
