# bash completion for korvalint                            -*- shell-script -*-
#
# The subcommands, their options and what each option takes are read from the command's own
# help, so a subcommand or option is offered as soon as the command has it.

# The option names of a help text, one a line ("-o,--out DIR" gives -o and --out).
_korvalint_options()
{
    awk '$1 ~ /^-/ { gsub(",", "\n", $1); print $1 }' <<<"$1"
}

# The placeholder of option $2 in help text $1 (DIR, FILE), if it takes a value.
_korvalint_placeholder()
{
    awk -v option="$2" '$1 ~ /^-/ {
        n = split($1, names, ",")
        for (i = 1; i <= n; i++)
            if (names[i] == option && $2 ~ /^[A-Z]+$/) { print $2; exit }
    }' <<<"$1"
}

_korvalint()
{
    local cur prev words cword
    _init_completion || return

    local command=${words[0]} subcommands subcommand="" i help
    subcommands=$("$command" --help 2>/dev/null |
        sed -n '/^Subcommands:/,$ s/^  \([a-z][a-z-]*\) .*/\1/p' | tr '\n' ' ')
    for ((i = 1; i < cword; i++)); do
        if [[ " $subcommands" == *" ${words[i]} "* ]]; then
            subcommand=${words[i]}
            break
        fi
    done
    help=$("$command" ${subcommand:+"$subcommand"} --help 2>/dev/null)

    case $(_korvalint_placeholder "$help" "$prev") in
        DIR)
            _filedir -d
            return
            ;;
        FILE)
            [[ $prev == --preview ]] && _filedir png || _filedir
            return
            ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_korvalint_options "$help")" -- "$cur"))
    elif [[ -z $subcommand ]]; then
        COMPREPLY=($(compgen -W "$subcommands" -- "$cur"))
    elif grep -q "^  DESIGN" <<<"$help"; then
        # A design document: a JSON file, or - for standard input.
        _filedir json
    else
        COMPREPLY=($(compgen -W "$(_korvalint_options "$help")" -- "$cur"))
    fi
} &&
    complete -F _korvalint korvalint

# ex: filetype=sh
