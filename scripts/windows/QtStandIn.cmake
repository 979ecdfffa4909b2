# Debian's Qt presented to a MinGW-w64 build as a Qt for Windows, for the
# Windows check (scripts/check-windows): included right after project() by
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=scripts/windows/mingw-w64.cmake \
#         -DCMAKE_PROJECT_INCLUDE=scripts/windows/QtStandIn.cmake ...
#
# Debian's Qt CMake package and headers describe its Linux build of Qt. Here
# its targets get what a Qt for Windows gives a program instead: Qt's
# definitions for Windows, its configuration with the Linux-only features off
# (qt-shim), the win32-g++ platform headers, no ELF linker options, and import
# libraries in place of the Linux libraries. The import libraries start out
# empty: every link goes through qt-standin-link, which lets the link fail,
# accepts the symbols it lacks only when every one of them is Qt's, and then
# links once more against import libraries of exactly those symbols, so that
# each program is linked up to Qt itself. Nothing of a Qt for Windows is used.
cmake_minimum_required(VERSION 3.25)

if(NOT WIN32 OR NOT CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "QtStandIn.cmake is for cross builds for Windows only")
endif()

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Test)

set(qt_standin_dir ${CMAKE_CURRENT_LIST_DIR})
set(qt_standin_build ${CMAKE_BINARY_DIR}/qt-standin)
file(MAKE_DIRECTORY ${qt_standin_build})

# What Qt's CMake package sets for every program on Windows with MinGW.
set_property(TARGET Qt6::Platform APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS
             UNICODE _UNICODE WIN32 _ENABLE_EXTENDED_ALIGNED_STORAGE WIN64 _WIN64
             MINGW_HAS_SECURE_API=1)
get_target_property(platform_includes Qt6::Platform INTERFACE_INCLUDE_DIRECTORIES)
list(TRANSFORM platform_includes REPLACE "/mkspecs/linux-g\\+\\+$" "/mkspecs/win32-g++")
set_target_properties(Qt6::Platform PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${platform_includes}")
# Linux's shared-object options mean nothing to the PE linker.
set_target_properties(Qt6::PlatformCommonInternal PROPERTIES INTERFACE_LINK_OPTIONS "")

# The modules: their configuration headers behind the shim's, and an import
# library, as a Qt for Windows has one, instead of the Linux library.
set(qt_standin_modules)
set(exports_args)
foreach(module Core Gui Widgets Test)
    set(target Qt6::${module})
    get_target_property(includes ${target} INTERFACE_INCLUDE_DIRECTORIES)
    set_target_properties(${target} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${qt_standin_dir}/qt-shim;${includes}")
    get_target_property(configurations ${target} IMPORTED_CONFIGURATIONS)
    list(GET configurations 0 configuration)
    get_target_property(linux_library ${target} IMPORTED_LOCATION_${configuration})
    set(implib ${qt_standin_build}/libQt6${module}.dll.a)
    if(NOT EXISTS ${implib})
        execute_process(COMMAND ${CMAKE_AR} rc ${implib} COMMAND_ERROR_IS_FATAL ANY)
    endif()
    foreach(config ${configurations} ${CMAKE_BUILD_TYPE})
        string(TOUPPER "${config}" config)
        set_target_properties(${target} PROPERTIES
            IMPORTED_IMPLIB_${config} ${implib}
            IMPORTED_LOCATION_${config} ${qt_standin_build}/Qt6${module}.dll)
    endforeach()
    set_target_properties(${target} PROPERTIES IMPORTED_IMPLIB ${implib}
                          IMPORTED_LOCATION ${qt_standin_build}/Qt6${module}.dll)
    list(APPEND exports_args Qt6${module}=${linux_library})
endforeach()

# Every link of the build goes through the judge of its unresolved symbols.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(QT_STANDIN_NM nm REQUIRED)
find_program(QT_STANDIN_CXXFILT c++filt REQUIRED)
find_program(QT_STANDIN_DLLTOOL x86_64-w64-mingw32-dlltool REQUIRED)
file(WRITE ${qt_standin_build}/config.json "{
  \"modules\": {\n")
set(separator "")
foreach(pair ${exports_args})
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 library)
    file(APPEND ${qt_standin_build}/config.json "${separator}    \"${name}\": \"${library}\"")
    set(separator ",\n")
endforeach()
file(APPEND ${qt_standin_build}/config.json "\n  },
  \"nm\": \"${QT_STANDIN_NM}\",
  \"cxxfilt\": \"${QT_STANDIN_CXXFILT}\",
  \"dlltool\": \"${QT_STANDIN_DLLTOOL}\",
  \"folder\": \"${qt_standin_build}\"
}\n")
set(CMAKE_CXX_LINKER_LAUNCHER ${Python3_EXECUTABLE} ${qt_standin_dir}/qt-standin-link
                              ${qt_standin_build}/config.json)
