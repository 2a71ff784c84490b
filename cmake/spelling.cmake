# Spelling of the content files with hunspell (en_GB, el_GR); see tests/spelling/check.sh.
add_test(NAME Spelling.Content
  COMMAND ${CMAKE_SOURCE_DIR}/tests/spelling/check.sh ${CMAKE_SOURCE_DIR}/content ${CMAKE_SOURCE_DIR}/tests/spelling)
add_test(NAME Spelling.Checker COMMAND ${CMAKE_SOURCE_DIR}/tests/spelling/selftest.sh)
