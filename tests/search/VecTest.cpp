/*
 * Checks the fixed-capacity array, its variant whose slots are all in use from the start, and the
 * report that a failed check produces. The containers are plain values with a capacity set at
 * compile time, and breaking a bound ends in a failed check whose message carries the sizes
 * involved. The container tests match those messages, and several then confirm that the contents
 * survived the refused call. The last group looks at the report itself, both by calling the
 * reporting function directly and through the macro.
 */
#include <search/source/Array.h>
#include <search/source/Assert.h>
#include "SearchTestSupport.h"
#include <cstdint>

using ZARN::Vec;

namespace
{
std::string reportOf(const std::function<void()>& body) { return SearchTest::failureOf(body); }

TEST(Vec, SizedConstructionFillsTheSlotsInUseAndRefusesMoreThanTheCapacity)
{
    Vec<std::uint16_t, 64> full(64, 0);
    EXPECT_EQ(full.size(), 64u);
    EXPECT_EQ(full.capacity(), 64u);
    EXPECT_EQ(full[63], 0);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_FAILS_WITH((Vec<std::uint16_t, 64>(65, 0)),
                      "Vec initializing with size > capacity, Size = 65, Capacity = 64");
}

TEST(Vec, PushBackPastTheCapacityFailsAndLeavesTheArrayUnchanged)
{
    Vec<int, 100> v;
    for (int i = 0; i < 100; ++i) v.push_back(i);
    // The capacity is checked before anything is written, so the size stays 100 and the last
    // element stays 99.
    EXPECT_FAILS_WITH(v.push_back(100), "Array over capacity: Capacity = 100, Size = 100");
    EXPECT_EQ(v.size(), 100u);
    EXPECT_EQ(v[99], 99);
}

TEST(FullArray, EverySlotIsInUseCopiesAreValuesAndTheIndexIsChecked)
{
    ZARN::FullArray<std::uint16_t, 64> counts(3);
    EXPECT_EQ(counts.size(), 64u);
    EXPECT_EQ(counts[63], 3);
    ZARN::FullArray<std::uint16_t, 64> copy = counts;
    copy[0] = 9;
    EXPECT_EQ(counts[0], 3);
    // Size and capacity are both 64, so 64 is the first index out of range.
    EXPECT_FAILS_WITH(counts[64], "Vec out of bounds exception, Size = 64, Index = 64");
}

TEST(Vec, IndexIsChecked)
{
    Vec<int, 4> v;
    v.push_back(7);
    EXPECT_EQ(v[0], 7);
    // The limit is the number of elements in use, not the capacity of 4: slot 1 has room but holds
    // nothing yet.
    EXPECT_FAILS_WITH(v[1], "Vec out of bounds exception, Size = 1, Index = 1");
}

TEST(Vec, AddAtIndexInsertsUpToTheEndAndNoFurther)
{
    Vec<int, 4> v;
    v.push_back(1);
    v.push_back(3);
    // Inserting at 1 moves the 3 up to index 2.
    v.addAtIndex(2, 1);
    v.addAtIndex(4, 3);   // at the size: appends
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 2);
    EXPECT_EQ(v[2], 3);
    EXPECT_EQ(v[3], 4);

    Vec<int, 4> w;
    w.push_back(1);
    // Index 2 in an array of one element would leave a gap at index 1.
    EXPECT_FAILS_WITH(w.addAtIndex(9, 2), "Can't add at index: Index = 2, Size = 1");
    // Index 0 is valid, but the array is full, and the call fails before any element is shifted.
    EXPECT_FAILS_WITH(v.addAtIndex(9, 0), "Array over capacity: Size = 4");
    EXPECT_EQ(v[0], 1);
}

TEST(Vec, RemoveByShiftKeepsOrderAndTheLastIndexOnlyShortens)
{
    Vec<int, 4> v;
    EXPECT_FAILS_WITH(v.removeByShift(0), "Can't shift left when empty");
    for (int i : {1, 2, 3}) v.push_back(i);
    v.removeByShift(0);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0], 2);
    EXPECT_EQ(v[1], 3);
    // Index 1 is now the last element, so there is nothing to shift down.
    v.removeByShift(1);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], 2);
}

TEST(Vec, RemoveBySwapMovesTheLastIntoTheGap)
{
    Vec<char, 4> v;
    for (char c : {'a', 'b', 'c'}) v.push_back(c);
    // Order is given up to avoid shifting: a, b, c becomes c, b.
    v.removeBySwap(0);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0], 'c');
    EXPECT_EQ(v[1], 'b');
    EXPECT_FAILS_WITH(v.removeBySwap(2), "Vector out of bounds exception, Size = 2, Index = 2");
    v.pop_back();
    v.pop_back();
    EXPECT_FAILS_WITH(v.pop_back(), "Vector pop_back() with empty array");
}

TEST(Vec, CopiesAreIndependentValues)
{
    Vec<int, 8> a;
    a.push_back(1);
    Vec<int, 8> b = a;
    b.push_back(2);
    b[0] = 5;
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(b.size(), 2u);
}

TEST(FailedCheck, ReportHasFourLabelledLinesAfterAnEmptyLine)
{
    testing::internal::CaptureStderr();
    // The directory is dropped from the path, and stderr receives the same report after a heading
    // line.
    const std::string report = reportOf([] { ZARN::reportAssertionFailure("false", "/some/dir/Tools.cpp", 42, "Min was not set"); });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(report, "\n!Assert:   false\nFile:      Tools.cpp\nMessage:   Min was not set\nLine:      42\n");
    EXPECT_EQ(err, "Assertion thrown!\n" + report);
}

TEST(FailedCheck, MessageIsFormattedCutOrEmpty)
{
    EXPECT_NE(reportOf([] { ZARN::reportAssertionFailure("x", "f.cpp", 1, "no placeholders"); })
                  .find("Message:   no placeholders\n"),
              std::string::npos);
    // Without a message the label is still printed, so the report keeps its four lines.
    EXPECT_NE(reportOf([] { ZARN::reportAssertionFailure("x", "f.cpp", 1); }).find("Message:   \nLine:"),
              std::string::npos);
    // Of the 5000 characters 4095 are kept, and the line still ends properly.
    const std::string longText(5000, 'y');
    const std::string report = reportOf([&] { ZARN::reportAssertionFailure("x", "f.cpp", 1, "%s", longText.c_str()); });
    EXPECT_NE(report.find("Message:   " + std::string(4095, 'y') + "\n"), std::string::npos);
}

TEST(FailedCheck, TheMacroReportsTheConditionTextAndItsOwnFile)
{
    const int size = 3;
    // The condition appears as source text, with `size` unexpanded, while the message shows its
    // value, 3. The file named is the one that uses the macro.
    const std::string report = reportOf([&] { ZARN_ASSERT(size < 2, "Size = %d", size); });
    EXPECT_NE(report.find("!Assert:   size < 2\n"), std::string::npos);
    EXPECT_NE(report.find("File:      VecTest.cpp\n"), std::string::npos);
    EXPECT_NE(report.find("Message:   Size = 3\n"), std::string::npos);
}
}
