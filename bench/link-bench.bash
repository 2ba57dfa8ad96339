# SPDX-License-Identifier: GPL-3.0-or-later
# The link table of run-export-bench (sourced by it, after the server is loaded): for each link, the
# text export and the mariadb client, plain and compressed, through bench/link-proxy, taking turns.
#
#   bench_links LINK...     LINK is RATE,RTT (10mbit,30ms) or loopback (no proxy)
#
# The exporter runs twice a round: as shipped ([Connection] Compress=auto, deciding from what its
# earlier exports to the same server measured; one export over each link first, not counted, gives
# it that) and with Compress=off (what the round trips alone cost). Per-user values go to a
# folder of the run's own, so no earlier run's measurement counts.
# The variables are run-export-bench's:
# shellcheck shell=bash disable=SC2154

bench_link_proxy_pid=""

bench_stop_link_proxy() {
    if [ -n "$bench_link_proxy_pid" ]; then
        kill "$bench_link_proxy_pid" 2>/dev/null || true
        wait "$bench_link_proxy_pid" 2>/dev/null || true
        bench_link_proxy_pid=""
    fi
}

# An exporter of its own in folder $1 whose defaults file says Compress=$2.
bench_exporter_copy() {
    local dir=$1 mode=$2
    mkdir -p "$dir"
    cp "$exporter" "$dir/ocumara-export"
    sed "s/^Compress=.*/Compress=$mode/" "$(dirname "$exporter")/ocumara-defaults.ini" >"$dir/ocumara-defaults.ini"
    grep -q "^Compress=$mode\$" "$dir/ocumara-defaults.ini" || {
        echo "run-export-bench: $(dirname "$exporter")/ocumara-defaults.ini has no [Connection] Compress" >&2
        exit 1
    }
}

bench_links() {
    local auto_exporter="$out_dir/exporter-auto/ocumara-export" off_exporter="$out_dir/exporter-off/ocumara-export"
    bench_exporter_copy "$out_dir/exporter-auto" auto
    bench_exporter_copy "$out_dir/exporter-off" off
    export XDG_CONFIG_HOME="$out_dir/user-config"
    rm -rf "$XDG_CONFIG_HOME"
    local table="$out_dir/link-figures"
    : >"$table"
    trap 'bench_stop_link_proxy; bench_cleanup' EXIT

    local machine_before
    machine_before=$(bench_machine)
    bench_start_load
    local link port link_settings
    for link in "$@"; do
        if [ "$link" = loopback ]; then
            port=$PORT
        else
            rm -f "$out_dir/proxy.port"
            # The link is not the PC's work: with --cores, the proxy runs on the other processors.
            ${bench_other_cores:+taskset -c "$bench_other_cores"} /usr/bin/python3 "$here/link-proxy" --listen 0 \
                --to "$PORT" --link "$link" --port-file "$out_dir/proxy.port" &
            bench_link_proxy_pid=$!
            for _ in $(seq 1 100); do [ -s "$out_dir/proxy.port" ] && break; sleep 0.1; done
            [ -s "$out_dir/proxy.port" ] || { echo "run-export-bench: the link proxy did not start" >&2; exit 1; }
            port=$(cat "$out_dir/proxy.port")
        fi
        link_settings="$out_dir/link-settings/$link/SIGHTARA-WIN32.ini"
        mkdir -p "$(dirname "$link_settings")"
        (
            umask 077
            printf '[SECURITY]\r\nPASSWORD=%s\r\nDB_SERVER=127.0.0.1\r\nUSERNAME=%s\r\nDB_NAME=hos_bench\r\nDB_PORT=%s\r\n' \
                "$PASSWORD" "$USER" "$port" >"$link_settings"
        )
        echo "== link $link (port $port): one export to measure it, then $rounds rounds"
        figures="$out_dir/link-warmup"
        : >"$figures"
        timed warmup "$auto_exporter" --settings "$link_settings" --backend hosxp --user admin person --format txt \
            --out "$out_dir/txt" <<<'1234' >"$out_dir/export.log"
        written_path "$(cat "$out_dir/export.log")" "ocumara-export --format txt" >/dev/null
        for round in $(seq 1 "$rounds"); do
            figures="$out_dir/link-round"
            : >"$figures"
            timed export "$auto_exporter" --settings "$link_settings" --backend hosxp --user admin person \
                --format txt --out "$out_dir/txt" <<<'1234' >"$out_dir/export.log"
            written_path "$(cat "$out_dir/export.log")" "ocumara-export --format txt" >/dev/null
            timed export-off "$off_exporter" --settings "$link_settings" --backend hosxp --user admin person \
                --format txt --out "$out_dir/txt" <<<'1234' >"$out_dir/export.log"
            written_path "$(cat "$out_dir/export.log")" "ocumara-export --format txt" >/dev/null
            local compress
            for compress in "" --compress; do
                timed "mariadb$compress" mariadb --no-defaults --batch --quick --raw $compress \
                    --default-character-set=tis620 --protocol=tcp --host=127.0.0.1 --port="$port" \
                    --user="$USER" --password="$PASSWORD" hos_bench <"$query" >"$out_dir/mariadb.tsv"
                if [ "$(($(wc -l <"$out_dir/mariadb.tsv") - 1))" != "$expected" ]; then
                    echo "run-export-bench: mariadb $compress wrote the wrong number of rows" >&2
                    exit 1
                fi
            done
            echo "round $round: $(awk '{ printf "%s %s s   ", $1, $2 }' "$figures")"
            sed "s|^|$link |" "$figures" >>"$table"
        done
        bench_stop_link_proxy
    done
    bench_stop_load
    local machine_after
    machine_after=$(bench_machine)

    echo
    /usr/bin/python3 - "$table" "$persons" "$expected" "$machine_before" "$machine_after" <<'PY'
import re, statistics, sys

path, persons, rows, machine_before, machine_after = sys.argv[1:]
runs = {}
order = []
for line in open(path):
    link, name, secs, kb, cpu = line.split()
    if link not in runs:
        order.append(link)
    runs.setdefault(link, {}).setdefault(name, []).append(float(secs))

def rate_of(link):
    if link == 'loopback':
        return None, 0.0
    match = re.fullmatch(r'(\d+(?:\.\d+)?)(k|m|g)bit,(\d+(?:\.\d+)?)ms', link, re.I)
    return float(match.group(1)) * {'k': 1e-3, 'm': 1.0, 'g': 1e3}[match.group(2).lower()], float(match.group(3))

verdicts = []
def verdict(ok):
    verdicts.append(ok)
    return 'PASS' if ok else 'FAIL'

print('Link benchmark: HOSxP population listing, %s persons, %s rows' % (format(int(persons), ','), format(int(rows), ',')))
print('  machine  before: %s' % machine_before)
print('           after:  %s' % machine_after)
print('  medians of %d rounds; ratios are medians of the per-round ratios' % len(runs[order[0]]['export']))
print()
print('| Link | export | export, Compress=off | `mariadb --quick` | `mariadb --quick --compress` |')
print('|---|---:|---:|---:|---:|')
for link in order:
    r = runs[link]
    print('| %s | %.2f s | %.2f s | %.2f s | %.2f s |' % (link, *(statistics.median(r[n]) for n in
                                                          ('export', 'export-off', 'mariadb', 'mariadb--compress'))))
print()
for link in order:
    r = runs[link]
    mbit, rtt = rate_of(link)
    if mbit is None:
        against, what = r['mariadb'], 'mariadb --quick'
    elif mbit < 50:
        against, what = r['mariadb--compress'], 'mariadb --quick --compress'
    else:
        against, what = [min(a, b) for a, b in zip(r['mariadb'], r['mariadb--compress'])], 'the better client'
    ratios = [e / max(c, 0.01) for e, c in zip(r['export'], against)]
    ratio = statistics.median(ratios)
    print('  %-16s export / %s: %s, median %.3f  %s (goal <= 1.05)'
          % (link, what, ', '.join('%.3f' % x for x in ratios), ratio, verdict(ratio <= 1.05)))
    if rtt >= 30:
        trips = [e / max(c, 0.01) for e, c in zip(r['export-off'], r['mariadb'])]
        print('  %-16s export with Compress=off / mariadb --quick: %s, median %.3f  %s (goal <= 1.02)'
              % (link, ', '.join('%.3f' % x for x in trips), statistics.median(trips),
                 verdict(statistics.median(trips) <= 1.02)))
print('  verdict  %s' % ('all goals met' if all(verdicts) else '%d of %d goals missed'
                         % (verdicts.count(False), len(verdicts))))
sys.exit(0 if all(verdicts) else 2)
PY
}
