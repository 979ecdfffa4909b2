cmake_minimum_required(VERSION 3.25)
# Fails when a source file of the widget-free library includes a header of the
# windows' library, or a Qt module other than Qt Core. The core library is
# also compiled without the Gui and Widgets include folders, so a Qt include
# fails its build; this check also catches our own headers that would pull a
# window in only through a path that happens to compile.
# The command line, which the program runs before it loads any window, may
# include the widget-free library's headers and its own only. The library's
# tests link and include what a file of the library may, and none of the
# window tests' helpers.
include(${LISTS})
set(gui_headers)
foreach(file IN LISTS gui_sources)
    if(file MATCHES "\\.h$")
        list(APPEND gui_headers ${file})
    endif()
endforeach()
set(failures)
foreach(file IN LISTS core_sources cli_sources)
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        if(line MATCHES "\"([^\"]+)\"")
            if(file IN_LIST cli_sources)
                if(NOT CMAKE_MATCH_1 IN_LIST core_sources AND NOT CMAKE_MATCH_1 IN_LIST cli_sources)
                    list(APPEND failures "${file} includes ${CMAKE_MATCH_1}")
                endif()
            elseif(CMAKE_MATCH_1 IN_LIST gui_headers)
                list(APPEND failures "${file} includes ${CMAKE_MATCH_1}")
            endif()
        elseif(line MATCHES "<(Qt(Gui|Widgets|Network|Test)[^>]*|Q(Widget|Painter|Image|Pixmap|Font|Color|Application|GuiApplication)[^>]*)>")
            list(APPEND failures "${file} includes <${CMAKE_MATCH_1}>")
        endif()
    endforeach()
endforeach()
# The tests of the widget-free library, and the headers beside them that
# they include, may include neither the windows' headers, nor those of the
# window tests, nor Qt's window modules; nor may they link any of these.
foreach(file IN LISTS core_test_sources)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        if(line MATCHES "\"([^\"]+)\"")
            cmake_path(GET CMAKE_MATCH_1 FILENAME name)
            if(CMAKE_MATCH_1 IN_LIST gui_headers OR name IN_LIST window_test_files)
                list(APPEND failures "${file} includes ${CMAKE_MATCH_1}")
            endif()
        elseif(line MATCHES "<(Qt(Gui|Widgets)[^>]*|Q(Widget|Painter|Image|Pixmap|Font|Color|Application|GuiApplication)[^>]*)>")
            list(APPEND failures "${file} includes <${CMAKE_MATCH_1}>")
        endif()
    endforeach()
endforeach()
foreach(entry IN LISTS core_test_links)
    string(REPLACE "=" ";" entry "${entry}")
    list(POP_FRONT entry target)
    string(REPLACE "," ";" linked "${entry}")
    foreach(library IN ITEMS formular_gui formular_window Qt6::Gui Qt6::Widgets)
        if(library IN_LIST linked)
            list(APPEND failures "${target} links ${library}")
        endif()
    endforeach()
endforeach()
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "The widget-free library, the command line or a test of the library includes or links window code:\n  ${text}")
endif()
list(LENGTH core_sources count)
list(LENGTH cli_sources cli_count)
list(LENGTH core_test_links test_count)
message(STATUS "${count} files of the widget-free library and ${cli_count} of the command line include no window code, "
               "and ${test_count} targets of its tests neither include nor link any")
