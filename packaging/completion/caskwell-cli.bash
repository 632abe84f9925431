# bash completion for caskwell-cli
_caskwell_cli() {
    local cur prev words cword
    _init_completion || return

    local global="--home --quiet -q --verbose --help -h --version"
    local run_options="--price --round-yuan --brand-other --clean-title --swap-images --source-link --mend --no-mend"
    local commands="copy collect demo check rules inspect help"

    case $prev in
        --home)
            _filedir -d
            return
            ;;
        --list | --out)
            _filedir
            return
            ;;
        --price)
            COMPREPLY=($(compgen -W "add: sub: mul: div:" -- "$cur"))
            compopt -o nospace
            return
            ;;
        --pages | --check-wait)
            return
            ;;
    esac

    local command="" i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --home) ((i++)) ;;
            copy | collect | demo | check | rules | inspect | help)
                command=${words[i]}
                break
                ;;
        esac
    done

    case $command in
        "")
            COMPREPLY=($(compgen -W "$global $commands" -- "$cur"))
            ;;
        copy)
            if [[ $prev == --mode ]]; then
                COMPREPLY=($(compgen -W "taobao biz" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "--list --out --mode $run_options --update-list --resume --discard --append --overwrite --check-wait --help" -- "$cur"))
            fi
            ;;
        collect)
            if [[ $prev == --mode ]]; then
                COMPREPLY=($(compgen -W "item list shop" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "--mode --pages --list --help" -- "$cur"))
            fi
            ;;
        check)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--json --mend --help" -- "$cur"))
            else
                _filedir csv
            fi
            ;;
        inspect)
            if [[ $prev == --kind ]]; then
                COMPREPLY=($(compgen -W "item description biz catalogue list shop" -- "$cur"))
            elif [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--kind --help" -- "$cur"))
            else
                _filedir
            fi
            ;;
        demo | rules | help)
            COMPREPLY=($(compgen -W "--help" -- "$cur"))
            ;;
    esac
} &&
    complete -F _caskwell_cli caskwell-cli
