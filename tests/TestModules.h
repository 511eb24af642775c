#pragma once
// Where the test build puts the test gauge and its faulty variants.
#include <string>

inline std::string TestModulePath(const std::string& variant) {
    return std::string(TESTGAUGE_DIR) + "/testgauge_" + variant + MODULE_SUFFIX;
}
