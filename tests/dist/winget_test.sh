#!/bin/bash
# Checks the winget manifest that make dist wrote as winget's validation
# would, from its schemas of manifest version 1.12.0, and against what it
# names: the installer built, and the uninstall entry that the installer
# script writes, by which winget recognises the installed game.
#
#   winget_test.sh SOURCE_DIR DIST_DIR
set -uo pipefail

src=$(realpath "$1") dist=$(realpath "$2")
. "$src/tests/checks.sh"
. "$src/tools/project.sh"
version=$VERSION
setup="glomb-$version-setup.exe" id=$WINGET_ID letter=${WINGET_ID:0:1}
folder="manifests/${letter,,}/${id//.//}/$version"
versions="$folder/$id.yaml" installer="$folder/$id.installer.yaml"
locale="$folder/$id.locale.en-US.yaml"
cd "$dist/winget" || exit 1
check "make dist wrote exactly the three files in winget/$folder" \
    test "$(find . -type f | sort)" = "$(printf './%s\n' "$installer" "$locale" "$versions")"
header() {
    echo "# yaml-language-server: \$schema=https://aka.ms/winget-manifest.$1.1.12.0.schema.json"
}
check "each opens with its schema's header line" \
    test "$(head -qn 1 "$versions" "$installer" "$locale")" = \
    "$(header version; header installer; header defaultLocale)"

# A top-level key's value, or one of the installers' (the items of
# Installers), without the quotes of free texts.
value() { sed -n "s/^$2: *\"\{0,1\}\([^\"]*\)\"\{0,1\}$/\1/p" "$1"; }
installers() { sed -n "s/^[- ] $1: *//p" "$installer"; }
lacks() { for key in "${@:2}"; do [ -n "$(value "$1" "$key")" ] || echo "$key"; done; }
missing=$(echo $(lacks "$versions" PackageIdentifier PackageVersion DefaultLocale ManifestType \
    ManifestVersion) $(lacks "$locale" PackageIdentifier PackageVersion PackageLocale Publisher \
    PackageName License ShortDescription ManifestType ManifestVersion PackageUrl LicenseUrl) $(
    lacks "$installer" PackageIdentifier PackageVersion InstallerType ManifestType ManifestVersion \
        ProductCode ReleaseDate) $(for key in Architecture InstallerUrl InstallerSha256; do
        [ -n "$(installers $key)" ] || echo "Installers.$key"; done) $(
    sed -n '/^Tags:$/{n;/^- ./p}' "$locale" | grep -q . || echo Tags))
check "every required key is there${missing:+; missing: $missing}" test -z "$missing"

# The schemas' patterns: an identifier of two to eight parts of 1 to 32
# characters without blanks, a version; neither with characters that
# Windows forbids in a file name, nor control characters.
forbidden='\\/:*?"<>|\x01-\x1f'
matches() { grep -qP "$2" <<<"$1"; }
check "the identifier and the version follow the schemas' patterns" eval \
    'matches "$id" "^[^.\s$forbidden]{1,32}(\.[^.\s$forbidden]{1,32}){1,7}$" &&
     [ ${#id} -le 128 ] && matches "$version" "^[^$forbidden]{1,128}$"'
all_three() { for f in "$versions" "$installer" "$locale"; do value "$f" "$1"; done | sort -u; }
check "the three files and the folder agree on identifier, version, ManifestVersion, locale" test \
    "$(all_three PackageIdentifier; all_three PackageVersion; all_three ManifestVersion
       value "$versions" DefaultLocale; value "$locale" PackageLocale)" = \
    "$(printf '%s\n' "$id" "$version" 1.12.0 en-US en-US)"
check "the enumerations: each file's ManifestType; one installer, nullsoft, machine-wide, x86" \
    test "$(value "$versions" ManifestType; value "$installer" ManifestType
            value "$locale" ManifestType
            value "$installer" InstallerType; value "$installer" Scope
            value "$installer" ElevationRequirement; installers Architecture)" = \
    "$(printf '%s\n' version installer defaultLocale nullsoft machine elevationRequired x86)"
released=$(value "$installer" ReleaseDate)
check "the release date is a date" \
    eval '[[ $released =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] && date -d "$released"'

urls=$(grep -h 'Url: ' "$installer" "$locale" | sed 's/^[- ]*[A-Za-z]*Url: *//')
check "every address is an https one, the installer's the release folder's $setup" eval \
    '! grep -v "^https://[^[:space:]]\{1,2040\}$" <<<"$urls" &&
     [ "$(installers InstallerUrl)" = "$RELEASE_URL/$setup" ]'
sha=$(installers InstallerSha256)
check "InstallerSha256 is the SHA-256 of the installer built, as in SHA256SUMS" eval \
    '[ "${sha,,}" = "$(sha256sum "$dist/$setup" | cut -d " " -f 1)" ] &&
     grep -qx "${sha,,}  $setup" "$dist/SHA256SUMS"'

# What the installer writes: the last part of its uninstall key, and the
# values, with the defines that make-dist.sh passes from project.conf.
nsi="$src/tools/installer/glomb.nsi"
written() {
    local text
    text=$(sed -n "s/^ *WriteRegStr HKLM \"\${UNINSTALL_KEY}\" \"$1\" \"\(.*\)\"$/\1/p" "$nsi")
    text=${text//'${NAME}'/$NAME}
    echo "${text//'${PUBLISHER}'/$PUBLISHER}"
}
key=$(sed -n 's/^!define UNINSTALL_KEY ".*\\\([^\\]*\)"$/\1/p' "$nsi")
check "ProductCode, PackageName, Publisher are the installer's key, DisplayName, Publisher" test \
    "$(value "$installer" ProductCode)|$(value "$locale" PackageName)|$(
        value "$locale" Publisher)" = \
    "$key|$(written DisplayName)|$(written Publisher)"
exit $failed
