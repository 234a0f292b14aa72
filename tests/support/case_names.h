#pragma once
/// \file
/// Names the cases of a parameterised test by their `name` field, so that each case reads as
/// "Suite/Test/Name" in GoogleTest and CTest instead of a number or the bytes of its parameter:
///
///   struct TagCase { const char* name; std::string input; int expected; };
///   INSTANTIATE_TEST_SUITE_P(Tags, ReadTag, ::testing::ValuesIn(tag_cases), CaseName());
///
/// A name holds only letters, digits and underscores, and names differ within a suite.

#include <gtest/gtest.h>
#include <string>

namespace qv::test {

struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

} // namespace qv::test
