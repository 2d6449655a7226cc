# The names and addresses in project.conf as shell variables, and the
# game's VERSION as the build has it (CMakeLists.txt's project()), for the
# scripts that build and install the release and for their tests:
#   . tools/project.sh
# An address (NAME_URL) set in the environment wins over the file's; a
# trailing slash is dropped, so that "$HOMEPAGE_URL/docs" always has one.
# Each value goes into YAML, XML, an NSIS script and sed's replacements
# unescaped: a value that one of them would read otherwise stops here.

read_project_conf() {
    local conf line key value
    conf="$(dirname "${BASH_SOURCE[0]}")/../project.conf"
    while IFS= read -r line; do
        case $line in '' | '#'*) continue ;; esac
        key=${line%%=*} value=${line#*=}
        case $key in
        *_URL)
            value=${!key:-$value}
            value=${value%/}
            if ! [[ $value =~ ^https://[^[:space:]\"\'\<\>\&\|\\\$\`]+$ ]]; then
                echo "project.conf: $key must be an https:// address without blanks," \
                    "quotes, < > & | \\ \$ or \`: $value" >&2
                return 1
            fi
            ;;
        *)
            if [[ $value =~ [\"\<\>\&\|\\\$\`] ]] || [ -z "$value" ]; then
                echo "project.conf: $key must not be empty nor hold \", < > & | \\ \$ or \`" >&2
                return 1
            fi
            ;;
        esac
        printf -v "$key" '%s' "$value"
    done <"$conf"
}
read_project_conf
VERSION=$(sed -n 's/^project(Glomb VERSION \([0-9.]*\).*/\1/p' \
    "$(dirname "${BASH_SOURCE[0]}")/../CMakeLists.txt")
