#pragma once
// Names each case of a table-driven test after its row's `name`, so a failing
// row says what broke.
#include <gtest/gtest.h>

#include <string>

namespace aditest {

struct RowName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

}  // namespace aditest
