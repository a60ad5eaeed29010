# Sanitized builds stop at the first report, so that a report fails the test run.
if(KALVARO_SANITIZE)
  set(KALVARO_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
                              -fno-omit-frame-pointer)
  add_compile_options(${KALVARO_SANITIZER_FLAGS})
  add_link_options(${KALVARO_SANITIZER_FLAGS})
endif()
