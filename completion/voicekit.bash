# Bash completion of voxconv-cli and formatter-cli: options as the program's
# own --help names them, file names otherwise.
_voicekit_complete() {
  local current=${COMP_WORDS[COMP_CWORD]}
  if [[ $current == -* ]]; then
    local options
    options=$("$1" --help 2>/dev/null | grep -oE '(^|[][ |(])--?[a-zA-Z][-a-zA-Z0-9]*' | sed 's/^[^-]*//' | sort -u)
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$current")
  else
    compopt -o default
    COMPREPLY=()
  fi
}
complete -F _voicekit_complete voxconv-cli formatter-cli
