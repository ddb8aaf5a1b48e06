# Sourced: UseOwnPrefix DIR makes DIR a wine prefix of this run's own from the
# shared one in WINEPREFIX (hard links, with real copies of the files that wine
# rewrites: the registry) and exports WINEPREFIX=DIR.
UseOwnPrefix() {
  local f
  cp -al "$WINEPREFIX" "$1" 2>/dev/null || cp -a "$WINEPREFIX" "$1"
  for f in "$WINEPREFIX"/*.reg "$WINEPREFIX"/.update-timestamp; do
    if [ -e "$f" ]; then cp --remove-destination "$f" "$1/"; fi
  done
  export WINEPREFIX=$1
}

# UndecoratedWindows: wine draws the windows with their captions itself, as
# there is no window manager on our display.
UndecoratedWindows() {
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wineserver -w
}
