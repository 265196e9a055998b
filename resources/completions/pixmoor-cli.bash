# bash completion for pixmoor-cli: its commands, each command's options, the values of the
# options that take names, and file names of the types each argument takes.
# The lists follow `pixmoor-cli --help` and `pixmoor-cli COMMAND --help`;
# tests/resources/CompletionsTest.sh says when they no longer do.

# The extensions of the pictures pixmoor-cli reads (_filedir adds their upper case).
_pixmoor_cli_sources='bmp|ico|wmf|emf|jpg|jpeg|gif|png|webp|avif|heic|heif'

# The options of a command, and those of them that take a value.
_pixmoor_cli_options() {
    case $1 in
        decode) echo "--no-auto-orient" ;;
        info) echo "--json" ;;
        resize) echo "--max --filter --no-auto-orient --square --crop" ;;
        avatar) echo "--max --quality --transparent --max-bytes --filter --animate --no-auto-orient --out-dir --format --background --square --crop" ;;
        copy) echo "--coding" ;;
        gif) echo "--reduction --dither --depth --coding --tidy --transparent --no-auto-orient" ;;
        frames) echo "--max-output" ;;
    esac
}
_pixmoor_cli_value_options='--max|--crop|--quality|--max-bytes|--background|--max-output|--max-pixels|--filter|--out-dir|--format|--reduction|--dither|--depth|--coding|--tidy'

# The names the value of an option may take.
_pixmoor_cli_values() {
    case $1 in
        --reduction) echo "none system20 halftone system-gray bw gray webcube octree octree-system" ;;
        --dither) echo "nearest floyd-steinberg stucki sierra jjn stevenson-arce burkes" ;;
        --filter) echo "bilinear smooth" ;;
        --format) echo "jpg gif png webp" ;;
        --coding) echo "lzw rle" ;;
    esac
}

# Offers the words of $1 that complete the word being typed.
_pixmoor_cli_offer() {
    mapfile -t COMPREPLY < <(compgen -W "$1" -- "$cur")
}

# The number of the file argument being typed: 1 for the first after the command.
_pixmoor_cli_position() {
    local position=1 i
    for ((i = 2; i < cword; i++)); do
        if [[ ${words[i]} == --* ]]; then
            # "--name value" uses the next word too, "--name=value" does not.
            [[ ${words[i]} == @($_pixmoor_cli_value_options) ]] && ((i++))
        else
            ((position++))
        fi
    done
    echo "$position"
}

_pixmoor_cli() {
    local cur prev words cword split
    _init_completion -s || return

    if ((cword == 1)); then
        _pixmoor_cli_offer "avatar decode info resize copy gif frames --help --version"
        return
    fi

    local values
    values=$(_pixmoor_cli_values "$prev")
    if [[ $values ]]; then
        _pixmoor_cli_offer "$values"
        return
    fi
    case $prev in
        --out-dir)
            _filedir -d
            return
            ;;
        --max | --quality | --max-bytes | --max-output | --max-pixels | --depth | --tidy)
            # A number: nothing to offer.
            return
            ;;
    esac
    # The value of an option named above was offered there; another takes none.
    [[ $split == true ]] && return

    local command=${words[1]}
    if [[ $cur == -* ]]; then
        _pixmoor_cli_offer "$(_pixmoor_cli_options "$command") --help"
        return
    fi

    local position
    position=$(_pixmoor_cli_position)
    case $command:$position in
        decode:1 | info:1 | resize:1 | avatar:1 | gif:1) _filedir "$_pixmoor_cli_sources" ;;
        decode:2 | resize:2) _filedir bmp ;;
        avatar:*)
            # A batch (--out-dir) takes sources only; otherwise the second file is the avatar.
            if [[ $position == 2 && " ${words[*]} " != *" --out-dir"[\ =]* ]]; then
                _filedir 'jpg|jpeg|gif|png|webp'
            else
                _filedir "$_pixmoor_cli_sources"
            fi
            ;;
        copy:[12] | gif:2 | frames:1) _filedir gif ;;
        frames:2) _filedir -d ;;
    esac
}
complete -F _pixmoor_cli pixmoor-cli
