# fish completion for pixmoor-cli: its commands, each command's options, the values of the
# options that take names, and file names of the types each argument takes.
# The lists follow `pixmoor-cli --help` and `pixmoor-cli COMMAND --help`;
# tests/resources/CompletionsTest.sh says when they no longer do.

# The number of the file argument being typed: 1 for the first after the command.
function __pixmoor_cli_position
    set -l words (commandline -opc)
    set -l position 1
    set -l skip 0
    for word in $words[3..-1]
        if test $skip -eq 1
            set skip 0
        else if string match -qr -- '^--(max|quality|max-bytes|background|crop|max-output|max-pixels|filter|out-dir|format|reduction|dither|depth|coding|tidy)$' $word
            # "--name value" uses the next word too, "--name=value" does not.
            set skip 1
        else if not string match -q -- '--*' $word
            set position (math $position + 1)
        end
    end
    echo $position
end

# Whether the command is $argv[1] and the file argument being typed is one of $argv[2..].
function __pixmoor_cli_argument
    set -l words (commandline -opc)
    test (count $words) -ge 2; and test $words[2] = $argv[1]; or return 1
    string match -q -- '-*' (commandline -ct); and return 1
    contains -- (__pixmoor_cli_position) $argv[2..-1]
end

# Whether the avatar command converts a batch into a folder.
function __pixmoor_cli_batch
    string match -qr -- '^--out-dir(=|$)' (commandline -opc)
end

# Whether a source of the avatar command is being typed: any file but the second, which
# is the avatar unless a batch (--out-dir) takes sources only.
function __pixmoor_cli_avatar_source
    set -l position (__pixmoor_cli_position)
    __pixmoor_cli_argument avatar $position; or return 1
    test $position -ne 2; or __pixmoor_cli_batch
end

# The folders, and the files whose extension is one of $argv (in any letter case), that
# complete the word being typed.
function __pixmoor_cli_files
    set -l pattern '\.('(string join '|' $argv)')$'
    for path in (commandline -ct)*
        if test -d $path
            echo $path/
        else if string match -qri -- $pattern $path
            echo $path
        end
    end
end

set -l sources bmp ico wmf emf jpg jpeg gif png webp avif heic heif
set -l file_commands avatar decode info resize gif copy frames

complete -c pixmoor-cli -f
complete -c pixmoor-cli -n __fish_use_subcommand -l help -s h -d 'List the commands'
complete -c pixmoor-cli -n __fish_use_subcommand -l version -d 'Print the version'
complete -c pixmoor-cli -n __fish_use_subcommand -a avatar -d 'Convert and save a JPEG or GIF avatar as the wizard does'
complete -c pixmoor-cli -n __fish_use_subcommand -a decode -d 'Load a source and write the working bitmap as BMP'
complete -c pixmoor-cli -n __fish_use_subcommand -a info -d 'What a file holds'
complete -c pixmoor-cli -n __fish_use_subcommand -a resize -d 'Fit and shrink as the wizard; write the avatar bitmap as BMP'
complete -c pixmoor-cli -n __fish_use_subcommand -a copy -d 'Write a GIF back unchanged with the chosen pixel coder'
complete -c pixmoor-cli -n __fish_use_subcommand -a gif -d 'Import a source into a new GIF with the chosen colour settings'
complete -c pixmoor-cli -n __fish_use_subcommand -a frames -d 'Write the picture after every frame of an animation as BMP'

complete -c pixmoor-cli -n "__fish_seen_subcommand_from $file_commands" -l help -d 'Show the usage'
complete -c pixmoor-cli -n '__fish_seen_subcommand_from decode resize avatar gif' -l no-auto-orient -d 'Keep a photo as stored instead of turning it upright'
complete -c pixmoor-cli -n '__fish_seen_subcommand_from info' -l json -d 'Print one JSON object'
complete -c pixmoor-cli -n '__fish_seen_subcommand_from resize avatar' -l max -x -d 'Largest width and height, WxH, each 1 to 150 (more means 150)'
complete -c pixmoor-cli -n '__fish_seen_subcommand_from resize avatar' -l filter -x -a 'bilinear smooth' -d 'How the picture is shrunk'
complete -c pixmoor-cli -n '__fish_seen_subcommand_from resize avatar' -l square -d 'Keep the largest centred square of the source'
complete -c pixmoor-cli -n '__fish_seen_subcommand_from resize avatar' -l crop -x -d 'Keep this rectangle of the source, WxH+X+Y'
complete -c pixmoor-cli -n '__fish_seen_subcommand_from avatar gif' -l transparent -d 'Make the bottom-left colour transparent in a GIF'
complete -c pixmoor-cli -n '__fish_seen_subcommand_from avatar' -l quality -x -d 'JPEG quality 1 to 100, or the GIF colours'
complete -c pixmoor-cli -n '__fish_seen_subcommand_from avatar' -l max-bytes -x -d 'Largest file allowed, in bytes or in KB with K; the best that fits'
complete -c pixmoor-cli -n '__fish_seen_subcommand_from avatar' -l background -x -d 'What a JPEG shows under a picture with alpha, RRGGBB'
complete -c pixmoor-cli -n '__fish_seen_subcommand_from avatar' -l animate -d 'Keep the animation of an animated source in a GIF avatar'
complete -c pixmoor-cli -n '__fish_seen_subcommand_from frames' -l max-output -x -d 'Most megabytes of frames to write'
complete -c pixmoor-cli -n '__fish_seen_subcommand_from avatar' -l out-dir -x -a '(__fish_complete_directories)' -d 'Convert every source into this folder'
complete -c pixmoor-cli -n '__fish_seen_subcommand_from avatar' -l format -x -a 'jpg gif png webp' -d 'Type of the avatars --out-dir writes'
complete -c pixmoor-cli -n '__fish_seen_subcommand_from copy gif' -l coding -x -a 'lzw rle' -d 'How the GIF pixels are coded'
complete -c pixmoor-cli -n '__fish_seen_subcommand_from gif' -l reduction -x -a 'none system20 halftone system-gray bw gray webcube octree octree-system' -d 'How the picture is reduced to 256 colours or fewer'
complete -c pixmoor-cli -n '__fish_seen_subcommand_from gif' -l dither -x -a 'nearest floyd-steinberg stucki sierra jjn stevenson-arce burkes' -d 'How the reduction spreads colour errors'
complete -c pixmoor-cli -n '__fish_seen_subcommand_from gif' -l depth -x -d 'Octree colours 2^N, N 1 to 8'
complete -c pixmoor-cli -n '__fish_seen_subcommand_from gif' -l tidy -x -d 'Optimise with these work groups added up, 0 to 31'

complete -c pixmoor-cli -n '__pixmoor_cli_argument decode 1; or __pixmoor_cli_argument info 1; or __pixmoor_cli_argument resize 1; or __pixmoor_cli_argument gif 1; or __pixmoor_cli_avatar_source' -a "(__pixmoor_cli_files $sources)"
complete -c pixmoor-cli -n '__pixmoor_cli_argument decode 2; or __pixmoor_cli_argument resize 2' -a '(__pixmoor_cli_files bmp)'
complete -c pixmoor-cli -n '__pixmoor_cli_argument avatar 2; and not __pixmoor_cli_batch' -a '(__pixmoor_cli_files jpg jpeg gif png webp)'
complete -c pixmoor-cli -n '__pixmoor_cli_argument copy 1 2; or __pixmoor_cli_argument gif 2; or __pixmoor_cli_argument frames 1' -a '(__pixmoor_cli_files gif)'
complete -c pixmoor-cli -n '__pixmoor_cli_argument frames 2' -a '(__fish_complete_directories)'
