# korvalint_add_addon(TARGET SOURCES source...): a component add-on for the korvalint host.
#
# Builds a loadable module named TARGET.so (no "lib" prefix) with hidden visibility, so that
# only what KorvalintAddOn.h marks KORVALINT_ADDON_EXPORT is exported, links it to the
# framework, puts it in the build's add-ons/ folder and installs it into KORVALINT_ADDON_DIR,
# where the host looks. It is linked with --no-undefined, so that a function declared and never
# defined fails the build instead of the host's dlopen; sanitizer builds, whose runtime the
# host's executable brings, leave that out.
function(korvalint_add_addon target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES")
    if(NOT ARG_SOURCES)
        message(FATAL_ERROR "korvalint_add_addon(${target}): no SOURCES given")
    endif()
    add_library(${target} MODULE ${ARG_SOURCES})
    set_target_properties(${target} PROPERTIES PREFIX ""
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/add-ons
        # Installed in LIBDIR/korvalint/add-ons, two levels below the framework.
        INSTALL_RPATH "$ORIGIN/../..")
    target_compile_features(${target} PRIVATE cxx_std_20)
    target_link_libraries(${target} PRIVATE Korvalint::framework)
    if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
        target_link_options(${target} PRIVATE LINKER:--no-undefined)
    endif()
    install(TARGETS ${target} LIBRARY DESTINATION ${KORVALINT_ADDON_DIR})
endfunction()
