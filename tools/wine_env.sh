# Sourced by the scripts that run Windows programs: makes a throwaway Wine prefix unless
# WINEPREFIX already names one, and sets Wine up for unattended, headless use.
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko prompts: the programs need neither. No debugger for a program that crashes: it
# ends at once with its fault, rather than waiting in the debugger until the test's time runs out.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winedbg.exe=d}
export WINEARCH=win64

if [ -z "${WINEPREFIX:-}" ]; then
  WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vorkaple-wine.XXXXXX")
  export WINEPREFIX
fi

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1
  wineserver -w
  # Without a window manager (Xvfb) Wine waits about 2 s in every DestroyWindow of a managed
  # window; unmanaged windows close at once.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wineserver -w
  # Debian's Wine does not find the font of its own caption buttons; give the prefix a copy.
  if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  fi
fi

# The Linux process of this prefix whose command line matches the pattern (pgrep -f), for the
# scripts that measure or hold up a Windows program from outside.
find_process() {
  local pid
  for pid in $(pgrep -f "$1" || true); do
    if { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
      echo "$pid"
      return
    fi
  done
}
