# Benchmarks (Google Benchmark, not part of the tests): every screen's paint
# against a bare frame copy, start-up and peak memory. tools/bench.sh runs it.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  add_executable(starwise_bench EXCLUDE_FROM_ALL ${BENCH_SOURCES})
  target_link_libraries(starwise_bench PRIVATE starwise_core benchmark::benchmark)
  target_compile_definitions(starwise_bench PRIVATE STARWISE_BINARY="$<TARGET_FILE:starwise>")
  add_dependencies(starwise_bench starwise pictures)
endif()
