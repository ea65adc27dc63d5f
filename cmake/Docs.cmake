# What a user reads besides the code: the manual page korvalint(1), made at build time from the
# command's own help; the bash completion; the documentation folder.
find_program(HELP2MAN help2man REQUIRED)

set(KORVALINT_MAN_PAGE ${PROJECT_BINARY_DIR}/korvalint.1)
add_custom_command(OUTPUT ${KORVALINT_MAN_PAGE}
    COMMAND ${HELP2MAN} --no-info --section=1 --help-option=--help-all
        --include=${PROJECT_SOURCE_DIR}/host/cli/korvalint.h2m
        --output=${KORVALINT_MAN_PAGE} $<TARGET_FILE:korvalint>
    DEPENDS korvalint ${PROJECT_SOURCE_DIR}/host/cli/korvalint.h2m
    COMMENT "Writing the manual page korvalint.1"
    VERBATIM)
add_custom_target(korvalint_man ALL DEPENDS ${KORVALINT_MAN_PAGE})
install(FILES ${KORVALINT_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${PROJECT_SOURCE_DIR}/host/cli/korvalint-completion.bash
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME korvalint)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/korvalint)
