#!/bin/bash
# Checks the winget manifest that make dist wrote, as winget's validation
# and its repository's would, from what their schemas of manifest version
# 1.12.0 demand: the folder and the files' names, the header lines, the
# required keys, the patterns and enumerations, https addresses; that the
# three files agree; that the installer's hash is the one of the file
# built; and that the names are those that the installer writes in its
# uninstall entry, by which winget recognises the installed game.
#
#   winget_test.sh SOURCE_DIR DIST_DIR
set -uo pipefail

src=$1 dist=$2
. "$src/tests/checks.sh"
. "$src/tools/project.sh"
version=$(sed -n 's/^version=//p' "$src/tools/make-dist.sh")
setup="glomb-$version-setup.exe"
id=$WINGET_ID

letter=${id:0:1}
folder="manifests/${letter,,}/${id//.//}/$version"
version_file="$dist/winget/$folder/$id.yaml"
installer_file="$dist/winget/$folder/$id.installer.yaml"
locale_file="$dist/winget/$folder/$id.locale.en-US.yaml"
check "make dist wrote exactly the three files in winget/$folder" \
    diff <(cd "$dist/winget" && find . -type f | sort) \
    <(printf './%s\n' "$folder/$id.installer.yaml" "$folder/$id.locale.en-US.yaml" "$folder/$id.yaml")

header() { echo "# yaml-language-server: \$schema=https://aka.ms/winget-manifest.$1.1.12.0.schema.json"; }
check "each opens with its schema's header line" test "$(head -qn 1 "$version_file" "$installer_file" \
    "$locale_file")" = "$(header version; header installer; header defaultLocale)"

# A top-level key's value, or an installer's (the items of Installers),
# without the quotes that free texts have.
value() { sed -n "s/^$2: *\"\{0,1\}\([^\"]*\)\"\{0,1\}$/\1/p" "$1"; }
installer_value() { sed -n "s/^[- ] $1: *//p" "$installer_file"; }
lacks() { # lacks FILE KEY...: the keys that FILE does not have, or has empty
    local key
    for key in "${@:2}"; do [ -n "$(value "$1" "$key")" ] || echo "$key"; done
}
installers=$(grep -c '^- ' "$installer_file")
missing="$(lacks "$version_file" PackageIdentifier PackageVersion DefaultLocale ManifestType \
    ManifestVersion) $(lacks "$locale_file" PackageIdentifier PackageVersion PackageLocale Publisher \
    PackageName License ShortDescription ManifestType ManifestVersion PackageUrl LicenseUrl) $(
    lacks "$installer_file" PackageIdentifier PackageVersion InstallerType ManifestType \
        ManifestVersion ProductCode ReleaseDate)"
for key in Architecture InstallerUrl InstallerSha256; do
    [ "$(installer_value $key | grep -c .)" = "$installers" ] || missing+=" Installers.$key"
done
[ "$installers" -gt 0 ] && grep -qx 'Installers:' "$installer_file" || missing+=" Installers"
[ "$(sed -n '/^Tags:$/,/^[^-]/p' "$locale_file" | grep -c '^- .')" -gt 0 ] || missing+=" Tags"
missing=$(echo $missing)
check "every required key is there${missing:+; missing: $missing}" test -z "$missing"
check "one installer, the nullsoft one: the zip needs a step that winget does not take" \
    test "$installers" = 1

# The schemas' patterns: two to eight parts of 1 to 32 characters, and a
# version, without blanks in the identifier, the characters that Windows
# forbids in a file name or control characters.
forbidden='\\/:*?"<>|\x01-\x1f'
matches() { grep -qP "$2" <<<"$1"; }
check "the identifier and the version follow the schemas' patterns" eval \
    'matches "$id" "^[^.\s$forbidden]{1,32}(\.[^.\s$forbidden]{1,32}){1,7}$" && [ ${#id} -le 128 ] &&
     matches "$version" "^[^$forbidden]{1,128}$"'
all_three() { for f in "$version_file" "$installer_file" "$locale_file"; do value "$f" "$1"; done; }
check "the three files name the identifier, version and ManifestVersion of their folder" test \
    "$(all_three PackageIdentifier; all_three PackageVersion; all_three ManifestVersion)" = \
    "$(printf '%s\n' "$id" "$id" "$id" "$version" "$version" "$version" 1.12.0 1.12.0 1.12.0)"
check "the default locale is en-US, the locale file's" \
    test "$(value "$version_file" DefaultLocale) $(value "$locale_file" PackageLocale)" = "en-US en-US"

check "each ManifestType is its file's, and the installer is a machine-wide nullsoft one for x86" test \
    "$(all_three ManifestType; value "$installer_file" InstallerType; value "$installer_file" Scope
       value "$installer_file" ElevationRequirement; installer_value Architecture)" = \
    "$(printf '%s\n' version installer defaultLocale nullsoft machine elevationRequired x86)"
check "the release date is a date" eval \
    'date -d "$(value "$installer_file" ReleaseDate)" >/dev/null &&
     value "$installer_file" ReleaseDate | grep -qx "[0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}"'

urls=$(grep -h 'Url: ' "$installer_file" "$locale_file" | sed 's/^[- ]*[A-Za-z]*Url: *//')
check "every address is an https one" eval '! grep -v "^https://[^[:space:]]\{1,2040\}$" <<<"$urls"'
check "the installer's address is the release folder's $setup" \
    test "$(installer_value InstallerUrl)" = "$RELEASE_URL/$setup"
sha=$(installer_value InstallerSha256)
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
check "ProductCode, PackageName and Publisher are the installer's key, DisplayName and Publisher" test \
    "$(value "$installer_file" ProductCode)|$(value "$locale_file" PackageName)|$(
        value "$locale_file" Publisher)" = "$key|$(written DisplayName)|$(written Publisher)"
exit $failed
