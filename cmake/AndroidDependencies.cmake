# Android: every library the game links is built from source with the NDK, from one folder that
# holds the releases named in docs/android.md (BR_ANDROID_SOURCES/<name>). They give the same
# target names the desktop's Debian packages give, so no layer's CMakeLists changes.
set(BR_ANDROID_SOURCES "" CACHE PATH "Folder with the sources of the libraries an Android build compiles")
foreach(dep SDL2 SDL2_ttf SDL2_image SDL2_mixer box2d json mbedtls curl)
  if(NOT EXISTS "${BR_ANDROID_SOURCES}/${dep}/CMakeLists.txt")
    message(FATAL_ERROR "Android build: ${BR_ANDROID_SOURCES}/${dep} is missing (see docs/android.md)")
  endif()
endforeach()

find_package(Threads REQUIRED)

# SDL itself is a shared library (libSDL2.so, loaded by SDL's Java activity, with its own
# JNI_OnLoad); everything else is static inside libmain.so.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory("${BR_ANDROID_SOURCES}/SDL2" deps/SDL2)
set(BUILD_SHARED_LIBS OFF)

# Text with HarfBuzz (Thai shaping) and FreeType from SDL_ttf's own copies.
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ ON CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory("${BR_ANDROID_SOURCES}/SDL2_ttf" deps/SDL2_ttf)

# Pictures are PNG (authored) and JPEG (downloaded pictures); nothing else is decoded.
set(SDL2IMAGE_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
foreach(fmt AVIF BMP GIF JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV)
  set(SDL2IMAGE_${fmt} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2IMAGE_PNG ON CACHE BOOL "" FORCE)
set(SDL2IMAGE_JPG ON CACHE BOOL "" FORCE)
add_subdirectory("${BR_ANDROID_SOURCES}/SDL2_image" deps/SDL2_image)

# Sounds are WAV; Ogg Vorbis stays available for music.
set(SDL2MIXER_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
foreach(fmt FLAC MOD MIDI MP3 OPUS)
  set(SDL2MIXER_${fmt} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_VORBIS STB CACHE STRING "" FORCE)
add_subdirectory("${BR_ANDROID_SOURCES}/SDL2_mixer" deps/SDL2_mixer)

set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_DOCS OFF CACHE BOOL "" FORCE)
add_subdirectory("${BR_ANDROID_SOURCES}/box2d" deps/box2d)
if(NOT TARGET box2d::box2d)
  add_library(box2d::box2d ALIAS box2d)
endif()

set(JSON_BuildTests OFF CACHE BOOL "" FORCE)
add_subdirectory("${BR_ANDROID_SOURCES}/json" deps/json)

# HTTPS through libcurl over mbed TLS, both static inside libmain.so (see docs/android.md for why).
set(ENABLE_PROGRAMS OFF CACHE BOOL "" FORCE)
set(ENABLE_TESTING OFF CACHE BOOL "" FORCE)
set(USE_SHARED_MBEDTLS_LIBRARY OFF CACHE BOOL "" FORCE)
add_subdirectory("${BR_ANDROID_SOURCES}/mbedtls" deps/mbedtls)
set(MBEDTLS_INCLUDE_DIRS "${BR_ANDROID_SOURCES}/mbedtls/include" CACHE PATH "" FORCE)
set(MBEDTLS_LIBRARY mbedtls CACHE STRING "" FORCE)
set(MBEDX509_LIBRARY mbedx509 CACHE STRING "" FORCE)
set(MBEDCRYPTO_LIBRARY mbedcrypto CACHE STRING "" FORCE)
set(BUILD_CURL_EXE OFF CACHE BOOL "" FORCE)
set(BUILD_TESTING OFF CACHE BOOL "" FORCE)
set(CURL_USE_OPENSSL OFF CACHE BOOL "" FORCE)
set(CURL_USE_MBEDTLS ON CACHE BOOL "" FORCE)
set(CURL_USE_LIBPSL OFF CACHE BOOL "" FORCE)
set(CURL_USE_LIBSSH2 OFF CACHE BOOL "" FORCE)
set(CURL_ZLIB OFF CACHE BOOL "" FORCE)
set(HTTP_ONLY ON CACHE BOOL "" FORCE)
# No certificate store from the build machine: engine/net names the phone's folder at run time.
set(CURL_CA_BUNDLE "none" CACHE STRING "" FORCE)
set(CURL_CA_PATH "none" CACHE STRING "" FORCE)
add_subdirectory("${BR_ANDROID_SOURCES}/curl" deps/curl)
if(NOT TARGET CURL::libcurl)
  add_library(CURL::libcurl ALIAS libcurl)
endif()
