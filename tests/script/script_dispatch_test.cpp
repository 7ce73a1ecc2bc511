/*
 * Checks dispatchScriptCall, which sends a numbered script call with an argument array either to
 * the function's own GameApi operation or to callGeneric. The choice depends on whether the
 * argument count fits the table row. RecordingApi overrides a few fixed-count operations and the
 * any-count fn_5 and records which one was reached. GenericRecorder overrides only callGeneric, so
 * each NullApi forwarder's path back to the generic call shows. The first test fixes the rule on
 * sample numbers, and the second walks every row below kScriptFunctionCount.
 */
#include "engine/script/script_dispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/null_api.h"
#include "engine/script/script_function_table.h"

namespace halvex {
namespace {

// Which operation a call reached, with what.
struct Reached {
  // values is always a copy of what arrived. function is set only for generic and fn_5 entries.
  // array is the pointer as received, and it stays null for fixed-count operations.
  std::string operation;
  std::uint32_t function = 0;
  std::vector<std::int32_t> values;
  const std::int32_t* array = nullptr;
};

// Records the generic call and the own operations of a few functions of each
// shape; the others keep NullApi's forwarders.
class RecordingApi : public NullApi {
 public:
  std::vector<Reached> reached;

  std::int32_t callGeneric(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count) override {
    reached.push_back({"generic", function, {arguments, arguments + count}, arguments});
    // Returning 1000 plus the number tells a generic result apart from the 7 that every own
    // operation returns.
    return static_cast<std::int32_t>(1000 + function);
  }
  std::int32_t get_vemur_char() override { return own("get_vemur_char", {}); }
  std::int32_t char_stop(std::int32_t a0) override { return own("char_stop", {a0}); }
  std::int32_t fn_4(std::int32_t a0, std::int32_t a1) override { return own("fn_4", {a0, a1}); }
  std::int32_t create_waypoint(std::int32_t a0, std::int32_t a1, std::int32_t a2) override {
    return own("create_waypoint", {a0, a1, a2});
  }
  std::int32_t create_char(std::int32_t a0, std::int32_t a1, std::int32_t a2, std::int32_t a3) override {
    return own("create_char", {a0, a1, a2, a3});
  }
  // As the any-count operation, fn_5 receives the array and count exactly as passed.
  std::int32_t fn_5(const std::int32_t* arguments, std::uint32_t count) override {
    reached.push_back({"fn_5", 5, {arguments, arguments + count}, arguments});
    return 7;
  }

 private:
  // Own operations record function 0 and no array, since they receive the words as separate
  // parameters.
  std::int32_t own(const char* operation, std::vector<std::int32_t> values) {
    reached.push_back({operation, 0, std::move(values), nullptr});
    return 7;
  }
};

TEST(ScriptDispatch, CountDecidesBetweenOwnOperationAndGenericCall) {
  struct Case {
    std::uint32_t number;
    std::vector<std::int32_t> arguments;
    const char* operation;  // the own operation, or "generic"
  };
  // A matching count reaches the own operation. Any other count, too few or too many, goes to the
  // generic call. fn_5 accepts both 0 and 6 arguments, and numbers from 313 upward fall outside
  // the table, so they always go generic.
  const Case cases[] = {
      {112, {}, "get_vemur_char"},
      {112, {9}, "generic"},
      {95, {-3}, "char_stop"},
      {95, {}, "generic"},
      {4, {7, 8}, "fn_4"},
      {4, {7, 8, 9}, "generic"},
      {4, {7}, "generic"},
      {8, {1, 2, 3}, "create_waypoint"},
      {147, {11, 12, 13, 14}, "create_char"},
      {147, {11, 12, 13}, "generic"},
      {5, {}, "fn_5"},
      {5, {1, 2, 3, 4, 5, 6}, "fn_5"},
      {313, {}, "generic"},
      {313, {1, 2}, "generic"},
      {100000, {4}, "generic"},
      {0xFFFFFFFF, {-1, -2, -3}, "generic"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::to_string(test.number) + " with " + std::to_string(test.arguments.size()));
    RecordingApi api;
    // An empty case passes a null array, which checks that a zero count with a null pointer is
    // passed through unchanged.
    const std::int32_t* array = test.arguments.empty() ? nullptr : test.arguments.data();
    const std::int32_t result =
        dispatchScriptCall(api, test.number, array, static_cast<std::uint32_t>(test.arguments.size()));
    ASSERT_EQ(api.reached.size(), 1u);
    const Reached& reached = api.reached[0];
    EXPECT_EQ(reached.operation, test.operation);
    EXPECT_EQ(reached.values, test.arguments);
    if (reached.operation == "generic") {
      EXPECT_EQ(result, static_cast<std::int32_t>(1000 + test.number));
      EXPECT_EQ(reached.function, test.number);
      EXPECT_EQ(reached.array, array);  // the caller's array itself
    } else {
      EXPECT_EQ(result, 7);
    }
  }
  // A function of any count receives the caller's array.
  RecordingApi api;
  const std::int32_t words[] = {4, 5};
  dispatchScriptCall(api, 5, words, 2);
  EXPECT_EQ(api.reached.at(0).array, words);
}

// A NullApi that only records its generic call, so every function keeps its
// forwarder.
class GenericRecorder : public NullApi {
 public:
  std::vector<Reached> reached;
  std::int32_t callGeneric(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count) override {
    reached.push_back({"generic", function, {arguments, arguments + count}, arguments});
    // Returns minus the number, so the check below can see each forwarder hand back the generic
    // result unchanged.
    return -static_cast<std::int32_t>(function);
  }
};

TEST(ScriptDispatch, EveryRowTakesItsOwnCountAndNoOther) {
  for (std::uint32_t n = 0; n < kScriptFunctionCount; ++n) {
    const ScriptFunctionInfo& row = *scriptFunctionInfo(n);
    SCOPED_TRACE(row.name);
    const bool any = row.argumentCount >= kAnyArgumentCount;
    // Any-count rows are tried with three words. Fixed rows get exactly their count, so a
    // two-argument row sends {11, 22}.
    const std::uint32_t fitting = any ? 3 : row.argumentCount;
    const std::vector<std::int32_t> words = {11, 22, 33, 44, 55};

    // The fitting count reaches the function's forwarder, which passes its
    // own copy of the words on (a function of any count passes the array).
    GenericRecorder api;
    EXPECT_EQ(dispatchScriptCall(api, n, words.data(), fitting), -static_cast<std::int32_t>(n));
    ASSERT_EQ(api.reached.size(), 1u);
    EXPECT_EQ(api.reached[0].function, n);
    EXPECT_EQ(api.reached[0].values, std::vector<std::int32_t>(words.begin(), words.begin() + fitting));
    if (!any) {
      // A fixed-count forwarder rebuilds the array from its own parameters, so the pointer
      // reaching callGeneric differs from the caller's.
      EXPECT_NE(api.reached[0].array, words.data());
    }

    // Any other count goes to the generic call unchanged.
    if (!any) {
      // The wrong count is one less than the row's count, or 1 for a row taking none. A
      // three-argument row is therefore tried with 2. Any-count rows have no wrong count.
      const std::uint32_t wrong = row.argumentCount == 0 ? 1 : row.argumentCount - 1;
      dispatchScriptCall(api, n, words.data(), wrong);
      ASSERT_EQ(api.reached.size(), 2u);
      EXPECT_EQ(api.reached[1].array, words.data());
      EXPECT_EQ(api.reached[1].values.size(), wrong);
    }
  }
}

}  // namespace
}  // namespace halvex
