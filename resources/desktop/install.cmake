# Run by `cmake --install` after the desktop files are in place (see the
# top-level CMakeLists.txt, which sets formular_entry, formular_entry_built
# and formular_bindir).
#
# The desktop entry starts the program by name where the prefix's bin folder
# is on every PATH, and by its full path everywhere else (~/.local/bin, say,
# is on no PATH by default).
if(IS_ABSOLUTE "${formular_bindir}")
    set(bindir "${formular_bindir}")
else()
    set(bindir "${CMAKE_INSTALL_PREFIX}/${formular_bindir}")
endif()
cmake_path(SET bindir NORMALIZE "${bindir}")
string(REGEX REPLACE "(.)/$" "\\1" bindir "${bindir}")
if(bindir MATCHES "^(/usr|/usr/local)?/bin$")
    set(exec "formular")
elseif(bindir MATCHES "^[A-Za-z0-9/._+-]+$")
    set(exec "${bindir}/formular")
else()
    # Quoted as desktop entries require: inside the quotes
    # \ " ` $ take a backslash, and the value's own escaping doubles each
    # backslash again; a literal % is %%.
    string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" exec "${bindir}/formular")
    string(REPLACE "\\" "\\\\" exec "${exec}")
    string(REPLACE "%" "%%" exec "${exec}")
    string(REPLACE "\n" "\\n" exec "${exec}")
    set(exec "\"${exec}\"")
endif()
file(READ "${formular_entry}" entry)
string(REPLACE "\nExec=formular " "\nExec=${exec} " entry "${entry}")
file(WRITE "${formular_entry_built}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${formular_datadir}/applications" TYPE FILE
     FILES "${formular_entry_built}")

# Into a staging folder (DESTDIR) the packaging tools take over from here.
# Otherwise the desktop learns of the saved orders' MIME type and of the
# entry that opens them now, not at the next login: the caches of the data
# folders that received them are brought up to date.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
    return()
endif()
set(data "${CMAKE_INSTALL_PREFIX}/${formular_datadir}")
find_program(formular_update_mime update-mime-database)
if(formular_update_mime AND IS_DIRECTORY "${data}/mime/packages")
    message(STATUS "Updating the MIME database in ${data}/mime")
    execute_process(COMMAND "${formular_update_mime}" "${data}/mime" COMMAND_ERROR_IS_FATAL ANY)
endif()
find_program(formular_update_desktop update-desktop-database)
if(formular_update_desktop AND IS_DIRECTORY "${data}/applications")
    message(STATUS "Updating the desktop entries' MIME cache in ${data}/applications")
    execute_process(COMMAND "${formular_update_desktop}" "${data}/applications"
                    COMMAND_ERROR_IS_FATAL ANY)
endif()
# An icon theme's cache, where there is one, lists the theme's icons; one
# that is out of date is not used at all.
find_program(formular_update_icons gtk-update-icon-cache)
if(formular_update_icons AND EXISTS "${data}/icons/hicolor/icon-theme.cache")
    message(STATUS "Updating the icon cache in ${data}/icons/hicolor")
    execute_process(COMMAND "${formular_update_icons}" --quiet --force "${data}/icons/hicolor"
                    COMMAND_ERROR_IS_FATAL ANY)
endif()
