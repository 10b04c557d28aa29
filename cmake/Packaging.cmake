# Packages made with CPack from the install rules: a Debian package on Linux
# (scripts/package), a disk image holding Sweepwell.app on macOS. Run cpack
# in the build folder after building.
set(SWEEPWELL_PACKAGE_MAINTAINER "Sweepwell maintainers <sweepwell@users.noreply.github.com>"
    CACHE STRING "Name and address of the packages' maintainer")

set(CPACK_PACKAGE_NAME sweepwell)
set(CPACK_PACKAGE_VENDOR "The Sweepwell developers")
set(CPACK_PACKAGE_CONTACT ${SWEEPWELL_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL ${SWEEPWELL_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find and safely remove the hidden data that fills a disk")
set(CPACK_PACKAGE_DESCRIPTION [[
Sweepwell finds the data that fills the part of a disk no file manager
shows: caches, logs, crash reports, temporary files, developer-tool caches,
the contents of Trash folders, backups and snapshots. It explains each kind
in plain language with a risk tier (safe, caution, advanced).

A scan only reads. Only what the user selects and confirms is removed: to
the Trash by default, after a path-safety check of every path, and every
outcome is written to a cleanup log.]])
set(CPACK_STRIP_FILES ON)
# The source tarball (cpack --config CPackSourceConfig.cmake): no git data,
# no build folders.
set(CPACK_SOURCE_IGNORE_FILES "/[.]git$" "/[.]git/" "/build[^/]*/" "/[.]cache/")

if(APPLE)
    set(CPACK_GENERATOR DragNDrop)
    set(CPACK_PACKAGE_FILE_NAME Sweepwell-${PROJECT_VERSION})
    set(CPACK_DMG_VOLUME_NAME Sweepwell)
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # The libraries come from the binary (dpkg-shlibdeps). Qt's platform
    # plugins are loaded at run time, so no library names them: the X11 one
    # comes with Qt's GUI library, the Wayland one is recommended.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
endif()

include(CPack)
