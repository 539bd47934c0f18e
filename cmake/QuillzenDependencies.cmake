# Every third-party library the reader links, found in one place.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Network Test)
find_package(PkgConfig REQUIRED)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp)
# The demuxer reads an animated WebP's frames; the muxer, in the tests, writes them.
pkg_check_modules(WEBPDEMUX REQUIRED IMPORTED_TARGET libwebpdemux)
pkg_check_modules(WEBPMUX REQUIRED IMPORTED_TARGET libwebpmux)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
# AVIF and JPEG XL pages; the tests make their pictures with the same libraries' encoders.
pkg_check_modules(AVIF REQUIRED IMPORTED_TARGET libavif)
pkg_check_modules(JXL REQUIRED IMPORTED_TARGET libjxl)
pkg_check_modules(LIBARCHIVE REQUIRED IMPORTED_TARGET libarchive)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
find_package(Threads REQUIRED)

# The RAR library ships a header tree and a shared object but no pkg-config file.
find_path(UNRAR_INCLUDE_DIR unrar/dll.hpp REQUIRED)
find_library(UNRAR_LIBRARY unrar REQUIRED)
add_library(unrar::unrar UNKNOWN IMPORTED)
set_target_properties(unrar::unrar PROPERTIES
  IMPORTED_LOCATION ${UNRAR_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${UNRAR_INCLUDE_DIR}
  INTERFACE_COMPILE_DEFINITIONS "_UNIX;RARDLL")

# SimpleIni is header-only.
find_path(SIMPLEINI_INCLUDE_DIR SimpleIni.h REQUIRED)
add_library(simpleini::simpleini INTERFACE IMPORTED)
set_target_properties(simpleini::simpleini PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${SIMPLEINI_INCLUDE_DIR})

if(QUILLZEN_WEBENGINE)
  find_package(Qt6 COMPONENTS Qml Quick WebEngineQuick)
  if(NOT Qt6WebEngineQuick_FOUND OR NOT Qt6Quick_FOUND OR NOT Qt6Qml_FOUND)
    message(WARNING "Qt WebEngine not found: the browser pane falls back to the system browser")
    set(QUILLZEN_WEBENGINE OFF)
  endif()
endif()
