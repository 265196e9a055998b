#!/usr/bin/env bash
# The manual pages say what the programs' --help texts say: pixmoor-cli(1) has a synopsis
# for every command with every option the command's --help names, an entry under OPTIONS
# for each option with the values the help names, and no option the program does not
# know; pixmoor(1) likewise for `pixmoor --help`. Both render without a warning, as
# lintian asks, and carry the version the programs print.
#   ManualsTest.sh PIXMOOR_CLI PIXMOOR PAGE_FOLDER
set -euo pipefail
cli=$1
wizard=$2
pages=$3
source "$(dirname "$0")/CliHelp.sh"

# The page as plain text on lines long enough that nothing wraps.
render() {
  LC_ALL=C MANWIDTH=1000 man -l "$1" 2> /dev/null | col -bx
}

# The lines of one section of a rendered page.
section() {
  sed -n "/^$2\$/,/^[A-Z]/p" <<< "$1" | sed '1d;$d'
}

# The entry of one option under OPTIONS: its tag line and the text up to the next tag.
option_entry() {
  awk -v option="$2" '
    /^       -/ { inside = 0 }
    /^       -/ { n = split($0, names, /[ ,]+/); for (i = 1; i <= n; i++) if (names[i] == option) inside = 1 }
    inside' <<< "$1"
}

# What `man` says about the page's roff, as lintian runs it.
warnings() {
  LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" 2>&1 > /dev/null
}

check_page_basics() {
  local page=$1 version=$2 said
  said=$(warnings "$page")
  [ -z "$said" ] || fail "$(basename "$page") has roff warnings: $said"
  render "$page" | tail -1 | grep -qF "Pixmoor $version" ||
    fail "$(basename "$page") does not say version $version: $(render "$page" | tail -1)"
}

# Options the page names that no help text does.
check_no_stale_options() {
  local page_text=$1 known=$2 name=$3 option
  for option in $(grep -o -- '--[a-z][a-z-]*[a-z]' <<< "$page_text" | sort -u); do
    grep -qxF -- "$option" <<< "$known" || fail "$name names $option, which the program's help does not"
  done
}

version=$("$wizard" --version)

# pixmoor-cli(1)
cli_page=$(render "$pages/pixmoor-cli.1")
check_page_basics "$pages/pixmoor-cli.1" "$version"
synopsis=$(section "$cli_page" SYNOPSIS)
options=$(section "$cli_page" OPTIONS)
commands_text=$(section "$cli_page" COMMANDS)
commands=$(help_commands)
[ -n "$commands" ] || fail "pixmoor-cli --help lists no commands"
for command in $commands; do
  lines=$(grep -E "^ *pixmoor-cli $command( |$)" <<< "$synopsis" || true)
  [ -n "$lines" ] || fail "pixmoor-cli(1) has no synopsis of $command"
  grep -qE "^       $command( |$)" <<< "$commands_text" ||
    fail "pixmoor-cli(1) does not describe $command under COMMANDS"
  for option in $(help_options "$command"); do
    grep -qE -- "(^| |\[)$option( |\]|$)" <<< "$lines" ||
      fail "pixmoor-cli(1): the synopsis of $command lacks $option"
    entry=$(option_entry "$options" "$option")
    if [ -z "$entry" ]; then
      fail "pixmoor-cli(1) has no entry for $option under OPTIONS"
      continue
    fi
    for value in $(help_values "$command" "$option"); do
      grep -qw -- "$value" <<< "$entry" || fail "pixmoor-cli(1): $option does not name its value $value"
    done
  done
done
for option in --help --version; do
  grep -qF -- "$option" <<< "$synopsis" || fail "pixmoor-cli(1): the synopsis lacks $option"
  [ -n "$(option_entry "$options" "$option")" ] || fail "pixmoor-cli(1) has no entry for $option"
done
check_no_stale_options "$cli_page" "$(help_all_options)" "pixmoor-cli(1)"
exit_status=$(section "$cli_page" "EXIT STATUS")
for code in 0 1 2; do
  grep -qE "^       $code( |$)" <<< "$exit_status" || fail "pixmoor-cli(1) does not explain exit code $code"
done
[ -n "$(section "$cli_page" EXAMPLES)" ] || fail "pixmoor-cli(1) has no examples"

# pixmoor(1)
wizard_page=$(render "$pages/pixmoor.1")
check_page_basics "$pages/pixmoor.1" "$version"
wizard_help=$("$wizard" --help)
synopsis=$(section "$wizard_page" SYNOPSIS)
options=$(section "$wizard_page" OPTIONS)
wizard_options=$(grep -o -- '--[a-z][a-z-]*[a-z]' <<< "$wizard_help" | sort -u)
for option in $wizard_options; do
  grep -qF -- "[$option]" <<< "$synopsis" || fail "pixmoor(1): the synopsis lacks $option"
  [ -n "$(option_entry "$options" "$option")" ] || fail "pixmoor(1) has no entry for $option"
done
check_no_stale_options "$wizard_page" "$wizard_options" "pixmoor(1)"
grep -qF "[FILE]" <<< "$synopsis" || fail "pixmoor(1): the synopsis lacks FILE"
for code in 0 2; do
  grep -qE "^       $code( |$)" <<< "$(section "$wizard_page" "EXIT STATUS")" ||
    fail "pixmoor(1) does not explain exit code $code"
done

[ "$failures" -eq 0 ] || exit 1
echo "the manual pages follow the programs' help"
