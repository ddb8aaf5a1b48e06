# Sourced: BuildOwnLocales DIR NAME... builds the UTF-8 locales NAME (zh_TW,
# zh_CN...) into DIR and points LOCPATH there, so that the system languages of
# the runs need no locale installed on the machine.
BuildOwnLocales() {
  local dir=$1 name
  shift
  export LOCPATH=$dir
  mkdir -p "$LOCPATH"
  for name in "$@"; do localedef -i "$name" -f UTF-8 "$LOCPATH/$name.UTF-8" >/dev/null 2>&1 || true; done
}
