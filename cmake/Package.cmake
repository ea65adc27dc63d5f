# A relocatable package: CMake config for find_package(Korvalint), with korvalint_add_addon, and
# pkg-config files for the kit and the framework.
include(CMakePackageConfigHelpers)

install(EXPORT KorvalintTargets NAMESPACE Korvalint::
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Korvalint)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/KorvalintConfig.cmake.in
    ${PROJECT_BINARY_DIR}/KorvalintConfig.cmake
    INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Korvalint
    PATH_VARS KORVALINT_ADDON_DIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KorvalintConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KorvalintConfig.cmake
    ${PROJECT_BINARY_DIR}/KorvalintConfigVersion.cmake
    ${PROJECT_SOURCE_DIR}/cmake/KorvalintAddOn.cmake
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Korvalint)

configure_file(${PROJECT_SOURCE_DIR}/cmake/korvalint-kit.pc.in
    ${PROJECT_BINARY_DIR}/korvalint-kit.pc @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/korvalint-framework.pc.in
    ${PROJECT_BINARY_DIR}/korvalint-framework.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/korvalint-kit.pc ${PROJECT_BINARY_DIR}/korvalint-framework.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
