# One interface target carries the warning flags for every target of ours.
add_library(gauges_warnings INTERFACE)
target_compile_options(gauges_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
if(GAUGES_WERROR)
  target_compile_options(gauges_warnings INTERFACE -Werror)
endif()

# The processor a cross build is for (its toolchain file names it), given to
# every object of ours and of the test libraries alike, so that nothing
# newer slips in through a target that forgot an option.
if(GAUGES_TARGET_CPU)
  add_compile_options(-march=${GAUGES_TARGET_CPU})
endif()

if(GAUGES_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# In the fuzz build every library is instrumented for coverage, so the
# fuzzers see the edges of the code they drive, not only their own.
if(GAUGES_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
