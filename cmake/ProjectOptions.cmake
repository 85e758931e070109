# Compile options shared by every target of our own (not by third-party code).
add_library(vorkaple_options INTERFACE)
target_compile_features(vorkaple_options INTERFACE cxx_std_20)

if(MSVC)
  target_compile_options(vorkaple_options INTERFACE /W4 /WX /permissive- /utf-8)
else()
  target_compile_options(vorkaple_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Werror)
endif()

if(WIN32)
  # Narrow (ANSI) Win32 calls throughout; no min/max macros.
  target_compile_definitions(vorkaple_options INTERFACE
    WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
endif()

if(MINGW)
  # One self-contained .exe: no libstdc++, libgcc or winpthread DLL beside it.
  target_link_options(vorkaple_options INTERFACE -static -static-libgcc -static-libstdc++)
  # The same bytes from the same sources wherever and whenever they are built: no time in the PE
  # header, no build paths in the code.
  target_link_options(vorkaple_options INTERFACE -Wl,--no-insert-timestamp)
  target_compile_options(vorkaple_options INTERFACE
    -ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/ -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
endif()

option(VORKAPLE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VORKAPLE_SANITIZE)
  set(sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(vorkaple_options INTERFACE ${sanitize_flags})
  target_link_options(vorkaple_options INTERFACE ${sanitize_flags})
endif()
