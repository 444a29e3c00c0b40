# Installing Tarvik as a desktop program, and its Debian package.
#
#   cmake --install BUILD_DIR --prefix /usr     the program, its menu entry, icons and metainfo
#   cd BUILD_DIR && cpack -G DEB                 tarvik_VERSION_ARCH.deb
#
# Only the component "tarvik" goes into the package: whatever else the build makes (tests, the
# replay tool, benchmarks, the icon tool) is never installed.

include(GNUInstallDirs)
find_package(Qt6 REQUIRED COMPONENTS Svg)

# The AppStream id; the desktop entry and the metainfo file are named after it.
set(TARVIK_APP_ID org.example.Tarvik)
# The pixel sizes of the PNG icons, next to the one scalable SVG.
set(TARVIK_ICON_SIZES 16 32 48 64 128 256)

install(TARGETS tarvik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tarvik)
install(FILES ${PROJECT_SOURCE_DIR}/data/${TARVIK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT tarvik)
install(FILES ${PROJECT_SOURCE_DIR}/data/${TARVIK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT tarvik)

# The icon files are rendered at build time from the drawing behind the window icon.
add_executable(tarvik_render_icons ${PROJECT_SOURCE_DIR}/tools/render_icons.cpp)
target_link_libraries(tarvik_render_icons PRIVATE tarvik_windows Qt6::Svg)
set_target_properties(tarvik_render_icons PROPERTIES
  AUTOMOC OFF
  OUTPUT_NAME render_icons
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)

set(tarvik_icon_dir ${PROJECT_BINARY_DIR}/icons/hicolor)
set(tarvik_icon_files)
foreach(size ${TARVIK_ICON_SIZES})
  list(APPEND tarvik_icon_files ${tarvik_icon_dir}/${size}x${size}/apps/tarvik.png)
  install(FILES ${tarvik_icon_dir}/${size}x${size}/apps/tarvik.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT tarvik)
endforeach()
list(APPEND tarvik_icon_files ${tarvik_icon_dir}/scalable/apps/tarvik.svg)
install(FILES ${tarvik_icon_dir}/scalable/apps/tarvik.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT tarvik)

add_custom_command(
  OUTPUT ${tarvik_icon_files}
  COMMAND tarvik_render_icons ${tarvik_icon_dir} ${TARVIK_ICON_SIZES}
  DEPENDS tarvik_render_icons
  COMMENT "Rendering the program icon"
  VERBATIM)
add_custom_target(tarvik_icons ALL DEPENDS ${tarvik_icon_files})

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tarvik developers <tarvik@example.org>")
set(CPACK_PACKAGE_VENDOR "Tarvik developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Score darts games by clicking where each dart landed")
# Lines of at most 80 characters, as dpkg shows them.
set(CPACK_PACKAGE_DESCRIPTION
  "Tarvik keeps the score of dart games played on a real dartboard: after\n\
each throw the scorer clicks, on a picture of the board, where the dart\n\
landed, and Tarvik scores it by the rules of Cricket, Random Cricket, 301,\n\
501 or TicTacToe.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};tarvik;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://example.org/tarvik)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows are laid out for the metrics of Times New Roman and Arial; these faces share them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)
include(CPack)

if(BUILD_TESTING)
  add_executable(tarvik_check_icons ${PROJECT_SOURCE_DIR}/tests/packaging/check_icons.cpp)
  target_link_libraries(tarvik_check_icons PRIVATE tarvik_windows Qt6::Svg)
  set_target_properties(tarvik_check_icons PROPERTIES
    AUTOMOC OFF
    OUTPUT_NAME check_icons
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/packaging)

  set(tarvik_packaging_tests ${PROJECT_SOURCE_DIR}/tests/packaging)
  add_test(NAME packaging.validate
    COMMAND ${tarvik_packaging_tests}/validate.sh ${PROJECT_BINARY_DIR} ${TARVIK_APP_ID})
  add_test(NAME packaging.installed_tree
    COMMAND ${tarvik_packaging_tests}/installed_tree.sh ${PROJECT_BINARY_DIR} ${TARVIK_APP_ID}
            ${PROJECT_VERSION} $<TARGET_FILE:tarvik_check_icons> ${TARVIK_ICON_SIZES})
  add_test(NAME packaging.deb
    COMMAND ${tarvik_packaging_tests}/deb.sh ${PROJECT_BINARY_DIR} ${PROJECT_VERSION})
  set_tests_properties(packaging.validate PROPERTIES TIMEOUT 60)
  set_tests_properties(packaging.installed_tree PROPERTIES TIMEOUT 90)
  set_tests_properties(packaging.deb PROPERTIES TIMEOUT 180)
  # Each installs from the build tree, and every install rewrites its install manifest there.
  set_tests_properties(packaging.validate packaging.installed_tree packaging.deb PROPERTIES
    LABELS packaging RESOURCE_LOCK tarvik_install_manifest)
endif()
