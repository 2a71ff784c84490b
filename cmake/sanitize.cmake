# The sanitizer configuration: every target built with AddressSanitizer and
# UndefinedBehaviorSanitizer (STARWISE_SANITIZE), and with clang the libFuzzer
# coverage the fuzz targets need (STARWISE_FUZZ). Included before any target.
option(STARWISE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(STARWISE_FUZZ "Build the libFuzzer targets (clang only; implies STARWISE_SANITIZE)" OFF)
if(STARWISE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "STARWISE_FUZZ needs clang (CXX=clang++)")
  endif()
  set(STARWISE_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(STARWISE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()
