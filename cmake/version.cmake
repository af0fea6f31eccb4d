# DRIFTFANG_VERSION: from the first line of packaging/changelog, as the Debian package has it.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog CHANGELOG_HEAD LIMIT_COUNT 1)
string(REGEX MATCH "\\(([^)]+)\\)" _ "${CHANGELOG_HEAD}")
set(DRIFTFANG_VERSION ${CMAKE_MATCH_1})
