# One interface target carries the project's warning flags; every target links it.
add_library(kalvaro_warnings INTERFACE)
target_compile_options(kalvaro_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(KALVARO_WERROR)
  target_compile_options(kalvaro_warnings INTERFACE -Werror)
endif()
