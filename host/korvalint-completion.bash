# bash completion for korvalint                            -*- shell-script -*-

_korvalint()
{
    local cur prev words cword
    _init_completion || return

    local subcommands="add-ons generate demo"
    local common="--add-ons --trace --help"
    local output="-o --out --force --preview -q --quiet -v --verbose"

    case $prev in
        --add-ons | -o | --out)
            _filedir -d
            return
            ;;
        --trace)
            _filedir
            return
            ;;
        --preview)
            _filedir png
            return
            ;;
    esac

    local subcommand="" i
    for ((i = 1; i < cword; i++)); do
        if [[ " $subcommands " == *" ${words[i]} "* ]]; then
            subcommand=${words[i]}
            break
        fi
    done

    case $subcommand in
        "")
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--help --help-all -V --version" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "$subcommands" -- "$cur"))
            fi
            ;;
        add-ons)
            COMPREPLY=($(compgen -W "$common" -- "$cur"))
            ;;
        generate)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "$output $common" -- "$cur"))
            else
                # The design document: a JSON file, or - for standard input.
                _filedir json
            fi
            ;;
        demo)
            COMPREPLY=($(compgen -W "$output $common" -- "$cur"))
            ;;
    esac
} &&
    complete -F _korvalint korvalint

# ex: filetype=sh
