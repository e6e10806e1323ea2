# Sourced by scripts/check-dist, scripts/check-package and the package build
# (debian/appstream-check): what counts in a report
# of appstreamcli validate (or validate-tree). Every finding fails (error, warning
# or info; pedantic ones are not shown), but these, accepted by name:
#  - url-homepage-missing: the project has no public web page yet, and the
#    metadata names no invented one. AppStream 1.0 makes this a warning, which
#    fails its validation (and lintian reports that as
#    appstream-metadata-validation-failed: debian/appstream-homepage.override).
#  - unknown-tag developer, from AppStream before 1.0 only: <developer id><name>
#    is the current form, which 1.0 asks for (it warns about the older
#    <developer_name>), and 0.16 (Debian 12) does not know yet.
#
# appstream_judge VERSION STATUS REPORT: VERSION is appstreamcli's, STATUS its exit
# status, REPORT its output. Prints the accepted findings; fails, printing them,
# when there are others, or when the validation failed without a finding.
appstream_judge() {
    local version=$1 status=$2 report=$3 accepted findings others
    accepted='url-homepage-missing'
    [[ $(printf '%s\n' "$version" 1.0 | sort -V | head -n 1) == 1.0 ]] || accepted+='|unknown-tag developer'
    # validate-tree indents its findings under each file's name.
    findings=$(sed -n 's/^[[:space:]]*\([EWI]: \)/\1/p' <<<"$report")
    others=$(grep -vE "^[EWI]: [^ ]+: ($accepted)\$" <<<"$findings" || true)
    if [[ -n $others ]]; then
        printf 'not accepted: %s\n' "$others"
        return 1
    fi
    [[ $status -eq 0 || -n $findings ]] || { echo "validation failed (exit status $status) without a finding"; return 1; }
    [[ -z $findings ]] || echo "accepted: $(cut -d' ' -f3- <<<"$findings" | paste -sd ',' | sed 's/,/, /g')"
}
