# One interface target carries the project's warning flags; every target links it.
add_library(kalvaro_warnings INTERFACE)
target_compile_options(kalvaro_warnings INTERFACE -Wall -Wextra -Wpedantic)
# g++ 12 at -O2 reports -Wrestrict on plain std::string concatenations inside libstdc++ (a
# known false positive of that release); it says nothing about our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(kalvaro_warnings INTERFACE -Wno-restrict)
endif()
if(KALVARO_WERROR)
  target_compile_options(kalvaro_warnings INTERFACE -Werror)
endif()
