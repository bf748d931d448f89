# bash completion for tarvik-strategy                                   -*- shell-script -*-
# The subcommands and their options are read from the program's own help, so that they never
# fall behind it; file names are offered where a FILE or PNG goes, and the words of --mode.

_tarvik_strategy_help()
{
    "$1" "${@:2}" --help 2>/dev/null
}

_tarvik_strategy()
{
    local cur prev program=${COMP_WORDS[0]}
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
    [[ $COMP_CWORD -ge 1 ]] || return

    local subcommand= word
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        if [[ $word != -* ]]; then
            subcommand=$word
            break
        fi
    done

    if [[ -z $subcommand ]]; then
        local subcommands
        subcommands=$(_tarvik_strategy_help "$program" | awk '/^Subcommands:/ { on = 1; next } on && /^  [a-z]/ { print $1 }')
        COMPREPLY=($(compgen -W "$subcommands --help --version" -- "$cur"))
        return
    fi

    case $prev in
    --mode)
        COMPREPLY=($(compgen -W "idle playing drag-a drag-b drag-walker" -- "$cur"))
        return
        ;;
    -o | --output)
        COMPREPLY=($(compgen -f -- "$cur"))
        [[ $cur == - || -z $cur ]] && COMPREPLY+=(-)
        return
        ;;
    --solution)
        COMPREPLY=($(compgen -f -- "$cur"))
        return
        ;;
    --positions | --tolerance | --beans | --seed | --speed | --size | --walker | --dpi | --scale)
        # A number of the user's own.
        return
        ;;
    esac

    if [[ $cur == -* ]]; then
        local options
        options=$(_tarvik_strategy_help "$program" "$subcommand" | grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u)
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    COMPREPLY=($(compgen -f -- "$cur"))
}

complete -o filenames -F _tarvik_strategy tarvik-strategy
