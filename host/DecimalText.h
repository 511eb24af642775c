#pragma once
// Doubles written as printf's "%.17g" writes them on glibc, worked out with
// integer arithmetic alone: the same text on every platform and under any
// x87 precision, which the C libraries' own formatting does not promise
// (mingw's runtime formats differently from glibc, and formats with the
// floating-point unit). Seventeen significant digits tell every double
// apart, so two traces differ wherever a value does.
#include <string>

namespace host {

std::string DecimalText(double value);

}  // namespace host
