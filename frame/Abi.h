#pragma once
// The binary conventions shared by the host and the gauge modules.
#include <cstddef>
#include <cstdint>

// Every routine that crosses the host/gauge boundary (gauge routines, element
// callbacks, mouse handlers, module init/deinit, panel services) uses the
// host's calling convention: __stdcall on 32-bit Windows, the platform default
// everywhere else.
#if defined(_WIN32) && !defined(_WIN64)
#define GAUGE_CALL __stdcall
#else
#define GAUGE_CALL
#endif

// The data symbols a module exports. Windows exports them through the module
// definition file; ELF modules are built with hidden visibility and mark them.
#if defined(_WIN32)
#define GAUGE_EXPORT
#else
#define GAUGE_EXPORT __attribute__((visibility("default")))
#endif

// The byte offsets of the host records are fixed on the 32-bit target. On
// 64-bit builds address fields widen to pointer size and nothing else changes,
// so the offset checks apply where addresses are 32 bits wide.
#define GAUGE_RECORD_IS_32BIT (sizeof(void*) == 4)
#define GAUGE_CHECK_OFFSET(Record, field, offset32) \
    static_assert(!GAUGE_RECORD_IS_32BIT || offsetof(Record, field) == (offset32), #Record "." #field " offset")
#define GAUGE_CHECK_SIZE(Record, size32) \
    static_assert(!GAUGE_RECORD_IS_32BIT || sizeof(Record) == (size32), #Record " size")
