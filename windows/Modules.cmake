# The folder of the modules that the program loads on first use (Modules.h), shared by every
# module: tarvik_module(TARGET) builds a MODULE library where the program finds it and installs
# it where the installed program finds it.
include(GNUInstallDirs)

# In a private folder of the library folder, not executable, as Debian installs shared objects.
# GNUInstallDirs gives Debian's multiarch library folder only to the prefix /usr, but the package
# is made from a build for /usr/local: there a module in /usr/lib/tarvik would make CPack call
# ldconfig from the package's scripts, which lintian rejects.
set(tarvik_modules_libdir ${CMAKE_INSTALL_LIBDIR})
if(tarvik_modules_libdir STREQUAL "lib" AND CMAKE_LIBRARY_ARCHITECTURE)
  set(tarvik_modules_libdir lib/${CMAKE_LIBRARY_ARCHITECTURE})
endif()
set(tarvik_modules_libdir ${tarvik_modules_libdir}/tarvik)

# Where the program looks for them: relative to its own folder, so that no path of the build
# machine is compiled in. The installed program is in <prefix>/games; in the build tree every
# program is one folder below the top (app/tarvik, tests/SpeechTest, bench/...), so the build
# puts the modules at the same relative path from each of them.
cmake_path(ABSOLUTE_PATH tarvik_modules_libdir BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE tarvik_modules_full_libdir)
file(RELATIVE_PATH tarvik_module_dir ${CMAKE_INSTALL_PREFIX}/games ${tarvik_modules_full_libdir})
cmake_path(ABSOLUTE_PATH tarvik_module_dir BASE_DIRECTORY ${PROJECT_BINARY_DIR}/app NORMALIZE
           OUTPUT_VARIABLE tarvik_modules_built_dir)
cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${tarvik_modules_built_dir} NORMALIZE tarvik_modules_built_inside)
if(NOT tarvik_modules_built_inside)
  message(FATAL_ERROR "The modules' folder (${tarvik_modules_full_libdir}) must lie under the prefix "
                      "${CMAKE_INSTALL_PREFIX}, next to its games folder")
endif()
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/Modules.cpp TARGET_DIRECTORY tarvik_windows PROPERTIES
  COMPILE_DEFINITIONS "TARVIK_MODULE_DIR=\"${tarvik_module_dir}\"")

function(tarvik_module target)
  # Only the factory function leaves a module.
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${tarvik_modules_built_dir})
  install(TARGETS ${target} LIBRARY DESTINATION ${tarvik_modules_libdir} COMPONENT tarvik
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()
