# Installing Tarvik as a desktop program, and its Debian package.
#
#   cmake --install BUILD_DIR --prefix /usr     the program in /usr/games, its menu entry, icons,
#                                                metainfo, manual page, copyright and changelog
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

# Debian and the FHS put games in PREFIX/games, which is on the PATH of Debian's users.
set(TARVIK_GAMES_DIR games)
set(tarvik_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/tarvik)

install(TARGETS tarvik RUNTIME DESTINATION ${TARVIK_GAMES_DIR} COMPONENT tarvik)
install(FILES ${PROJECT_SOURCE_DIR}/data/${TARVIK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT tarvik)
# The copyright file in Debian's machine-readable format: the same licence as LICENSE.
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright DESTINATION ${tarvik_doc_dir} COMPONENT tarvik)

# The icon renderer paints the drawing behind the window icon; it is built with the program
# but run only by an install, cpack's included.
add_executable(tarvik_render_icons ${PROJECT_SOURCE_DIR}/tools/render_icons.cpp)
target_link_libraries(tarvik_render_icons PRIVATE tarvik_windows Qt6::Svg)
set_target_properties(tarvik_render_icons PROPERTIES
  AUTOMOC OFF
  OUTPUT_NAME render_icons
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)

# The files made when installing, in a folder of the build tree that the install empties
# again, so that an install as root leaves nothing there that a later one cannot replace:
# - the icons in every size;
# - the desktop entry, whose Exec names the program by its installed path: a desktop
#   session's PATH may lack the games folder (root's always does);
# - the manual page and the changelog, compressed as Debian wants them, byte for byte the
#   same on every install (gzip -n keeps no name and no time).
set(tarvik_made_dir ${PROJECT_BINARY_DIR}/made-for-install)
install(CODE "
  set(tarvik_made_dir \"${tarvik_made_dir}\")
  set(tarvik_render_icons \"$<TARGET_FILE:tarvik_render_icons>\")
  set(tarvik_icon_sizes \"${TARVIK_ICON_SIZES}\")
  set(tarvik_data_dir \"${PROJECT_SOURCE_DIR}/data\")
  set(tarvik_app_id \"${TARVIK_APP_ID}\")
  set(tarvik_games_dir \"${TARVIK_GAMES_DIR}\")
" COMPONENT tarvik)
install(CODE [[
  file(REMOVE_RECURSE "${tarvik_made_dir}")
  file(MAKE_DIRECTORY "${tarvik_made_dir}")
  execute_process(COMMAND "${tarvik_render_icons}" "${tarvik_made_dir}/hicolor" ${tarvik_icon_sizes}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Rendering the icons failed (${status}): is the build complete?")
  endif()

  file(READ "${tarvik_data_dir}/${tarvik_app_id}.desktop.in" entry)
  set(TARVIK_INSTALLED_PROGRAM "${CMAKE_INSTALL_PREFIX}/${tarvik_games_dir}/tarvik")
  string(CONFIGURE "${entry}" entry @ONLY)
  file(WRITE "${tarvik_made_dir}/${tarvik_app_id}.desktop" "${entry}")

  foreach(source tarvik.6 changelog)
    execute_process(COMMAND gzip -9 -n -c "${tarvik_data_dir}/${source}"
                    OUTPUT_FILE "${tarvik_made_dir}/${source}.gz" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "gzip ${source} failed (${status})")
    endif()
  endforeach()
]] COMPONENT tarvik)

install(FILES ${tarvik_made_dir}/${TARVIK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT tarvik)
foreach(size ${TARVIK_ICON_SIZES})
  install(FILES ${tarvik_made_dir}/hicolor/${size}x${size}/apps/tarvik.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT tarvik)
endforeach()
install(FILES ${tarvik_made_dir}/hicolor/scalable/apps/tarvik.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT tarvik)
install(FILES ${tarvik_made_dir}/tarvik.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT tarvik)
# Tarvik is its own Debian package (a native one, its version without a Debian revision), so
# its one changelog is installed as changelog.gz, as Debian Policy 12.7 and dh_installchangelogs
# do for such packages.
install(FILES ${tarvik_made_dir}/changelog.gz DESTINATION ${tarvik_doc_dir} COMPONENT tarvik)
install(CODE "file(REMOVE_RECURSE \"${tarvik_made_dir}\")" COMPONENT tarvik)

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
# Spoken scores need Qt's text-to-speech plugin for speech-dispatcher, and the speech-dispatcher
# service with a voice to speak; without them Tarvik says that speech is unavailable and goes on.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-speech-speechd-plugin, speech-dispatcher, libqt6sql6-psql")
# The record of games is an SQLite file through Qt's SQLite driver, a plugin that no binary
# links to, so dpkg-shlibdeps cannot see it; a club's shared PostgreSQL server needs Qt's
# PostgreSQL driver, recommended above. dpkg-shlibdeps adds what the binaries link to.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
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
  # The modules that the program loads only when it needs them, installed by their own rules.
  set(tarvik_module_files)
  foreach(module tarvik_speech tarvik_history)
    if(TARGET ${module})
      list(APPEND tarvik_module_files $<TARGET_FILE_NAME:${module}>)
    endif()
  endforeach()
  string(JOIN " " tarvik_module_files ${tarvik_module_files})  # one word each for installed_tree.sh
  add_test(NAME packaging.installed_tree
    COMMAND ${tarvik_packaging_tests}/installed_tree.sh ${PROJECT_BINARY_DIR} ${TARVIK_APP_ID}
            ${PROJECT_VERSION} $<TARGET_FILE:tarvik_check_icons> "${tarvik_module_files}"
            ${TARVIK_ICON_SIZES})
  add_test(NAME packaging.deb
    COMMAND ${tarvik_packaging_tests}/deb.sh ${PROJECT_BINARY_DIR} ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR})
  add_test(NAME packaging.lintian
    COMMAND ${tarvik_packaging_tests}/lintian.sh ${PROJECT_BINARY_DIR} ${PROJECT_VERSION})
  set_tests_properties(packaging.validate PROPERTIES TIMEOUT 60)
  set_tests_properties(packaging.installed_tree PROPERTIES TIMEOUT 90)
  set_tests_properties(packaging.deb PROPERTIES TIMEOUT 180)
  set_tests_properties(packaging.lintian PROPERTIES TIMEOUT 300)
  # Each installs from the build tree, and every install rewrites its install manifest and its
  # folder of files made for the install there.
  set_tests_properties(packaging.validate packaging.installed_tree packaging.deb packaging.lintian
    PROPERTIES LABELS packaging RESOURCE_LOCK tarvik_install_manifest)
  tarvik_keep_out_of_user_folders()
endif()
