# The browser build's viewport fitting is plain C++: its tests run here.
# (The browser build itself is platform/web/CMakeLists.txt, run by web.sh.)
target_sources(starwise_tests PRIVATE ${CMAKE_SOURCE_DIR}/platform/web/screen_fit.cpp)
