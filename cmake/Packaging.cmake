# What `cmake --install` puts where (GNUInstallDirs): libmorvel.so.1 with its soname, the
# C++ API as libmorvel_api.a, the headers, the programs, the CMake package and the
# pkg-config files.
#
# find_package(morvel) gives two targets:
#   morvel::morvel  the shared C library (morvel.h: an8Load, an8Render, an8Release), the
#                   stable binary interface;
#   morvel::api     the C++ API (morvel/Scene.h), a static library linked into the program.
# pkg-config: morvel.pc for the C library, morvel-api.pc for the C++ API.
include(CMakePackageConfigHelpers)

set(MORVEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/morvel)

install(TARGETS morvel morvel_api EXPORT morvelTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES include/morvel.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/morvel DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS morvel_tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(MORVEL_VIEWER)
  install(TARGETS morvelview RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(EXPORT morvelTargets NAMESPACE morvel:: DESTINATION ${MORVEL_CMAKE_DIR})
configure_package_config_file(cmake/morvelConfig.cmake.in ${CMAKE_BINARY_DIR}/morvelConfig.cmake
  INSTALL_DESTINATION ${MORVEL_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/morvelConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/morvelConfig.cmake ${CMAKE_BINARY_DIR}/morvelConfigVersion.cmake
  DESTINATION ${MORVEL_CMAKE_DIR})

# The .pc files find the prefix from their own place, so an installed tree can move.
file(RELATIVE_PATH MORVEL_PC_TO_PREFIX
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
foreach(pc morvel morvel-api)
  configure_file(cmake/${pc}.pc.in ${CMAKE_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()
