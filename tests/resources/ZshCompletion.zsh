# Prints what zsh's completion offers for each command line given, one candidate a line,
# with a line "--" after each command line's candidates. A real interactive zsh on a
# pseudo-terminal completes each line with Tab while compadd reports what it is given.
#   zsh ZshCompletion.zsh COMPLETION_FOLDER LINE...
zmodload zsh/zpty
local folder=$1
shift
zpty shell zsh -f -i
zpty -w shell "PS1='' PROMPT='' RPROMPT=''; fpath=(${(q)folder} \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w shell 'compadd() { local -a hits; builtin compadd -O hits "$@"; print -rl -- "${hits[@]/#/<<cand""idate:}" >/dev/tty; builtin compadd "$@"; }'
zpty -w shell 'zstyle ":completion:*" menu no'
local line output piece
local -a pieces found
for line in "$@"; do
  # Complete, clear the line, then say that all is said; the typed quotes keep the echo of
  # the command from ending the read.
  zpty -n -w shell "$line"$'\t\C-a\C-kecho __DO\'\'NE__\n'
  zpty -r shell output '*__DONE__*'
  pieces=("${(@s.<<candidate:.)output}")
  shift pieces
  found=()
  for piece in $pieces; do found+=("${piece%%[$' \e\r\n\a']*}"); done
  print -rl -- ${(u)found} --
done
zpty -d shell
