# Every target of ours gets the same warnings; third-party headers stay quiet.
add_library(orvane_warnings INTERFACE)
target_compile_options(orvane_warnings INTERFACE
  -Wall -Wextra -Wno-unused-parameter -Wno-multichar -fno-math-errno)
