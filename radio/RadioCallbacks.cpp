/*
 * Each callback turns host variables into an element's result: the code it has just shown, or a
 * lamp state from an exact comparison.
 */
#include "radio/RadioCallbacks.h"

#include "radio/Bcd.h"

using namespace frame;

namespace radio {

double GAUGE_CALL TransponderText(HostVariable*) {
    TextElement& window = TransponderWindow();
    const int32_t code = NibblesToDecimal(window.sourceVariables[0].value.asInt);
    ShowTransponderCode(window, code);
    return code;
}

double GAUGE_CALL LampState(HostVariable* lampVariable) { return lampVariable->value.asDouble == 1.0 ? 0.0 : 1.0; }

}  // namespace radio
