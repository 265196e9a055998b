#!/usr/bin/env bash
# pixmoor-cli's completion in bash, zsh and fish offers what its --help texts say: the
# commands, each command's options and no others, the values of the options the help
# names values for, and for each file argument the files of the types it takes (the
# sources pixmoor-cli reads, by its own list) with the folders, and nothing else.
# Each shell completes for real, with the installed completion loaded as it loads it.
#   CompletionsTest.sh PIXMOOR_CLI COMPLETION_FOLDER
set -euo pipefail
cli=$(realpath "$1")
completions=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/CliHelp.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# One picture of every type pixmoor-cli reads, one in capitals, other files and a folder.
for extension in $(help_source_extensions); do
  touch "picture.$extension"
done
touch SHOUTED.JPG notes.txt picture.tiff
mkdir folder

# What each shell offers for a command line, sorted, one a line; folders without their "/".
bash_offers() {
  bash --norc --noprofile -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"
    COMP_LINE=$2
    COMP_POINT=${#COMP_LINE}
    read -ra COMP_WORDS <<< "$COMP_LINE"
    [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _pixmoor_cli pixmoor-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}"' bash "$completions/pixmoor-cli.bash" "$1" |
    sed 's#/$##; /^$/d' | sort -u
}
fish_offers() {
  fish --no-config -c 'source $argv[1]; complete -C $argv[2]' "$completions/pixmoor-cli.fish" "$1" |
    cut -f1 | sed 's#/$##; /^$/d' | sort -u
}
# zsh starts once for all lines: the lines are gathered first and asked together.
zsh_lines=()
zsh_expected=()
zsh_offers_later() {
  zsh_lines+=("$1")
  zsh_expected+=("$2")
}

# Checks that a shell offers exactly what is expected for a line.
expect() {
  local shell=$1 line=$2 expected=$3 offered
  if [ "$shell" = zsh ]; then
    zsh_offers_later "$line" "$expected"
    return
  fi
  offered=$("${shell}_offers" "$line")
  compare "$shell" "$line" "$expected" "$offered"
}
compare() {
  local shell=$1 line=$2 expected offered
  expected=$(sed '/^$/d' <<< "$3" | sort -u)
  offered=$4
  [ "$offered" = "$expected" ] ||
    fail "$shell offers for '$line': [$(echo $offered)], expected [$(echo $expected)]"
}

# The files here that a file argument takes, with the folder.
files_for() {
  local extensions
  extensions=$(argument_extensions "$1")
  echo folder
  if [ -n "$extensions" ]; then
    find . -maxdepth 1 -type f -printf '%f\n' | grep -iE "\.($(paste -sd'|' <<< "$extensions"))$"
  fi
}

commands=$(help_commands)
for shell in bash zsh fish; do
  expect "$shell" "pixmoor-cli av" avatar
  for command in $commands; do
    expect "$shell" "pixmoor-cli $command --" "$(help_options "$command"; echo --help)"
    for option in $(help_options "$command"); do
      values=$(help_values "$command" "$option")
      [ -z "$values" ] || expect "$shell" "pixmoor-cli $command $option " "$values"
    done
    # Options with their values before the files, which count no file; but not the batch's
    # folder, which changes what the files are.
    before=""
    for option in $(help_value_options "$command" | grep -vx -- --out-dir); do
      before+="$option $(help_values "$command" "$option" | head -1 | grep . || echo 1) "
    done
    for argument in $(help_file_arguments "$command"); do
      expect "$shell" "pixmoor-cli $command ${before}" "$(files_for "$argument")"
      before+="x "
    done
  done
  # A batch into a folder takes sources after the first file too.
  expect "$shell" "pixmoor-cli avatar --out-dir folder x " "$(files_for SRC)"
done
# The commands, and with bash, which offers options there too, the program's own.
expect bash "pixmoor-cli " "$commands"$'\n--help\n--version'
expect fish "pixmoor-cli " "$commands"
expect zsh "pixmoor-cli " "$commands"

offered=$(timeout 120 zsh -f "$here/ZshCompletion.zsh" "$completions" "${zsh_lines[@]}" | sed 's#/$##')
for i in "${!zsh_lines[@]}"; do
  these=$(sed -n '/^--$/q; p' <<< "$offered" | sed '/^$/d' | sort -u)
  offered=$(sed '1,/^--$/d' <<< "$offered")
  compare zsh "${zsh_lines[i]}" "${zsh_expected[i]}" "$these"
done

[ "$failures" -eq 0 ] || exit 1
echo "bash, zsh and fish complete pixmoor-cli as its help says"
