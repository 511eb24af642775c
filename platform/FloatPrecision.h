#pragma once
// The precision the float unit rounds to, for computations whose decisions
// must come out the same on every build and processor setting.
//
// SSE rounds every operation to the 64-bit double the source names. The x87
// unit (the plug-ins' float unit on the Pentium) rounds to the precision
// its control word holds, and the host's thread sets that: Windows starts
// threads at 53 bits, a double's; Direct3D programs commonly switch to 24;
// Linux runs at 64. At 64 bits a result is rounded twice (to 64 bits in the
// register, to 53 when stored), at 24 it loses half its digits. At 53 bits
// every operation rounds as SSE's does, for results of a double's range
// (the register's wider exponent still differs for overflow and subnormals).
// The control word also holds the rounding mode, which a host may set to
// round down, up or toward zero: the x87 unit then rounds every result
// that way, SSE (with its own control register) does not.
#include <cstdint>

namespace platform {

#if defined(__i386__) || defined(__x86_64__)

// The precision-control field of the x87 control word.
enum class X87Precision : uint16_t {
    k24Bits = 0x0000,
    k53Bits = 0x0200,
    k64Bits = 0x0300,
};

// The rounding-control field of the x87 control word.
enum class X87Rounding : uint16_t {
    kNearest = 0x0000,  // to the nearest, ties to even: SSE's and the thread's default
    kDown = 0x0400,
    kUp = 0x0800,
    kTowardZero = 0x0C00,
};

// Sets the x87 unit's precision and rounding while it lives and gives the
// whole previous control word back at the end; usable from code of either
// unit.
class X87PrecisionScope {
public:
    X87PrecisionScope(X87Precision precision, X87Rounding rounding) {
        __asm__ __volatile__("fnstcw %0" : "=m"(saved_));
        const uint16_t wanted = static_cast<uint16_t>((saved_ & ~(kPrecisionField | kRoundingField)) |
                                                      static_cast<uint16_t>(precision) |
                                                      static_cast<uint16_t>(rounding));
        __asm__ __volatile__("fldcw %0" : : "m"(wanted) : "memory");
    }
    ~X87PrecisionScope() { __asm__ __volatile__("fldcw %0" : : "m"(saved_) : "memory"); }
    X87PrecisionScope(const X87PrecisionScope&) = delete;
    X87PrecisionScope& operator=(const X87PrecisionScope&) = delete;

    static X87Precision Current() { return static_cast<X87Precision>(ControlWord() & kPrecisionField); }
    static X87Rounding CurrentRounding() { return static_cast<X87Rounding>(ControlWord() & kRoundingField); }

private:
    static uint16_t ControlWord() {
        uint16_t control = 0;
        __asm__ __volatile__("fnstcw %0" : "=m"(control));
        return control;
    }

    static constexpr uint16_t kPrecisionField = 0x0300;
    static constexpr uint16_t kRoundingField = 0x0C00;
    uint16_t saved_ = 0;
};

#endif

// A computation in 64-bit doubles, the same on every unit and precision:
//
//     const platform::DoubleArithmetic doubles;
//     return doubles.Out(doubles.In(a) - doubles.In(b) * kFactor);
//
// Code compiled for the x87 holds the unit at 53 bits, rounding to the
// nearest, while the object lives. The compiler does not tie float
// arithmetic to the control word, so the operands pass `In` and the result
// `Out`, each through memory: what is computed from the one and into the
// other then lies between the switch and the switch back. `Out` also gives
// the stored double, not a register. Code compiled for SSE has nothing to
// do. Each unit's version has a name of its own, so that code of both units
// can meet in one program (a test of the x87 build natively) without one
// taking the other's.
#if defined(__SSE2_MATH__) || !(defined(__i386__) || defined(__x86_64__))
inline namespace sse_math {

class DoubleArithmetic {
public:
    template <typename T>
    T In(T operand) const {
        return operand;
    }
    double Out(double result) const { return result; }
};

}  // namespace sse_math
#else
inline namespace x87_math {

class DoubleArithmetic {
public:
    template <typename T>
    T In(T operand) const {
        __asm__ __volatile__("" : "+m"(operand));
        return operand;
    }
    double Out(double result) const {
        __asm__ __volatile__("" : "+m"(result));
        return result;
    }

private:
    X87PrecisionScope precision_{X87Precision::k53Bits, X87Rounding::kNearest};
};

}  // namespace x87_math
#endif

}  // namespace platform
