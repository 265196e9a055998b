# What pixmoor-cli says about itself, read from its --help texts: the manual pages and the
# shell completions are checked against these. Sourced; $cli is the program.

# The commands, one a line, as `pixmoor-cli --help` lists them.
help_commands() {
  "$cli" --help | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' | sort -u
}

# The options a command takes, one a line, as `pixmoor-cli COMMAND --help` names them.
help_options() {
  "$cli" "$1" --help | { grep -o -- '--[a-z][a-z-]*[a-z]' || true; } | sort -u
}

# Every option any help text names, with the program's own --help and --version.
help_all_options() {
  {
    printf '%s\n' --help --version
    "$cli" --help | grep -o -- '--[a-z][a-z-]*[a-z]'
    local command
    for command in $(help_commands); do
      help_options "$command"
    done
  } | sort -u
}

# The values an option takes by name, one a line, when the help of the command names them:
# in its usage (--name a|b) or in its text (for --name: a, b (default), c;). The help is
# read as one line, as it is filled to the terminal's width.
help_values() {
  local text
  text=$("$cli" "$1" --help | tr '\n' ' ' | tr -s ' ' | sed 's/ *$//')
  {
    grep -o -- "$2 [a-z0-9-]*|[a-z0-9|-]*" <<< "$text" | cut -d' ' -f2 | tr '|' '\n' || true
    grep -o -- "$2: [^;.]*" <<< "$text" | cut -d' ' -f2- | sed 's/ (default)//g; s/, /\n/g' || true
  } | sed '/^$/d' | sort -u
}

# The options of a command that take a value, one a line, as its usage lines (up to the
# blank line before what the command does) show them (--name VALUE).
help_value_options() {
  "$cli" "$1" --help | sed '/^$/q' | { grep -oE -- '--[a-z][a-z-]*[a-z] [^-[ ][^] ]*' || true; } |
    cut -d' ' -f1 | sort -u
}

# The file arguments of a command, one a line, as its usage names them (SRC, OUT.bmp, ...).
help_file_arguments() {
  "$cli" "$1" --help | sed -n '1s/^usage: pixmoor-cli [a-z]* //p' | sed 's/\[[^]]*\]//g' |
    tr ' ' '\n' | sed '/^$/d'
}

# The extensions of the sources pixmoor-cli reads, one a line, from its refusal of another.
help_source_extensions() {
  { "$cli" info unknown.type 2>&1 || true; } | sed 's/.* reads //; s/ and /, /' | tr -d ' .' | tr ',' '\n'
}

# The extensions, one a line, of the files a file argument (as usage names it) takes:
# a source, or the type its name ends in, or for DEST the avatar types; none for a folder.
argument_extensions() {
  case $1 in
    SRC | SRC... | FILE) help_source_extensions ;;
    DEST) printf '%s\n' jpg jpeg gif png webp ;;
    *DIR) ;;
    *.*) echo "${1##*.}" ;;
  esac
}

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
failures=0
