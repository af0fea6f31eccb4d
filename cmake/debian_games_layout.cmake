# Run by CPack on the staged files before the Debian package is made: the launcher moves from
# usr/bin to usr/games, where Debian keeps the commands of games.
set(STAGED_USR "${CPACK_TEMPORARY_DIRECTORY}/usr")
if(NOT EXISTS "${STAGED_USR}/bin/driftfang")
    message(FATAL_ERROR "no launcher staged in ${STAGED_USR}/bin")
endif()
file(MAKE_DIRECTORY "${STAGED_USR}/games")
file(RENAME "${STAGED_USR}/bin/driftfang" "${STAGED_USR}/games/driftfang")
file(GLOB LEFT_IN_BIN "${STAGED_USR}/bin/*")
if(NOT LEFT_IN_BIN)
    file(REMOVE_RECURSE "${STAGED_USR}/bin")
endif()

# The menu entry names the launcher by its full path: /usr/games is on the PATH of users'
# sessions, but not of every one (root's, for one).
set(STAGED_ENTRY "${STAGED_USR}/share/applications/driftfang.desktop")
file(READ "${STAGED_ENTRY}" ENTRY)
string(REPLACE "\nExec=driftfang\n" "\nExec=/usr/games/driftfang\n" ENTRY "${ENTRY}")
file(WRITE "${STAGED_ENTRY}" "${ENTRY}")
