# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the population benchmarks (sourced, not run): builds the bench programs, starts a
# private MariaDB server and loads a generated HOSxP person register into it.
#
# The sourcing script sets root, here, persons, seed, build_dir (absolute), server_dir, data_dir
# and keep_data (and, if it likes, generator_args: more options for generate_population), then calls:
#   bench_build TARGET...          configures build_dir once (Release, Ninja) and builds the targets
#   bench_start_server             starts the server; stops it (and drops the data) on exit
#   bench_load_population DB SQL...  creates DB from the table definitions, generates the persons
#                                  and loads them; sets expected, generation_seconds, load_seconds
#   bench_client [ARGS...]         the mariadb client as root over the server's socket
#   bench_pin_cores                with cores set (--cores N): this script and all it starts from
#                                  now on (server, programs, client) run on the last N of the
#                                  processors it may use (a mask the caller set is kept)
#   bench_start_load               with load=1 (--load): one process spins at normal priority until
#                                  the script ends, as an antivirus scan keeps one core of a PC busy
#   bench_machine                  one line: processors, load averages, whether a core is kept busy

# The variables are the sourcing script's:
# shellcheck shell=bash disable=SC2154,SC2034

bench_now() { date +%s.%N; }
bench_elapsed() { /usr/bin/python3 -c "import sys; print('%.1f' % (float(sys.argv[2]) - float(sys.argv[1])))" "$1" "$2"; }

bench_build() {
    echo "== building $* in $build_dir"
    if [ ! -f "$build_dir/build.ninja" ]; then
        cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOCUMARA_BUILD_TESTS=OFF >/dev/null
    fi
    cmake --build "$build_dir" --target "$@" -- -j2
}

bench_stop_load() {
    if [ -n "${load_pid:-}" ]; then
        kill "$load_pid" 2>/dev/null || true
        wait "$load_pid" 2>/dev/null || true
        load_pid=""
    fi
}

bench_start_load() {
    [ "${load:-0}" = 1 ] || return 0
    # A busy loop of the shell's own: no program to find, and it stops with the script.
    ( trap - EXIT INT TERM; while :; do :; done ) &
    load_pid=$!
    echo "== one core kept busy by process $load_pid"
}

bench_pin_cores() {
    [ -n "${cores:-}" ] || return 0
    # The processors this script may already use (a caller's taskset mask counts), one a line.
    local allowed
    allowed=$(grep '^Cpus_allowed_list:' /proc/self/status | cut -f2 | tr ',' '\n' |
        awk -F- '{ last = NF > 1 ? $2 : $1; for (cpu = $1; cpu <= last; cpu++) print cpu }')
    local all
    all=$(wc -l <<<"$allowed")
    if ! [ "$cores" -ge 1 ] 2>/dev/null || [ "$cores" -gt "$all" ]; then
        echo "--cores takes a number from 1 to $all" >&2
        exit 1
    fi
    # The last processors allowed: the first ones are where most other work lands first.
    local list
    list=$(tail -n "$cores" <<<"$allowed" | paste -sd, -)
    taskset -cp "$list" $$ >/dev/null
    # What stands for the network (bench/link-proxy) runs on the others, when there are any.
    bench_other_cores=$(head -n "$((all - cores))" <<<"$allowed" | paste -sd, -)
    echo "== running on $cores of $all processors ($list)"
}

bench_machine() {
    local loadavg
    loadavg=$(cut -d' ' -f1-3 /proc/loadavg)
    echo "$(nproc) processors for this run, load average $loadavg, $([ "${load:-0}" = 1 ] && echo "one core kept busy" || echo "no load added")"
}

bench_cleanup() {
    bench_stop_load
    "$root/scripts/private-mariadb" stop "$server_dir" || true
    if [ "$keep_data" = 0 ]; then rm -rf "$data_dir"; fi
}

bench_start_server() {
    trap bench_cleanup EXIT
    trap 'exit 130' INT TERM
    echo "== starting a private server in $server_dir"
    "$root/scripts/private-mariadb" start "$server_dir"
}

bench_client() {
    # shellcheck disable=SC1091
    . "$server_dir/server.env"
    mariadb --no-defaults --protocol=socket --socket="$SOCKET" -uroot "$@"
}

bench_load_population() {
    local database=$1; shift
    "$root/scripts/private-mariadb" load "$server_dir" "$database" "$@"

    echo "== generating $persons persons (seed $seed) in $data_dir"
    local t0 t1 t2
    t0=$(bench_now)
    /usr/bin/python3 "$here/generate_population" "$data_dir" --persons "$persons" --seed "$seed" \
        ${generator_args[@]+"${generator_args[@]}"}
    t1=$(bench_now)

    echo "== loading"
    bench_client --local-infile=1 --default-character-set=utf8mb4 "$database" <"$data_dir/load.sql"
    bench_client "$database" -e "ANALYZE TABLE opdconfig, village, house, person" >/dev/null
    t2=$(bench_now)
    expected=$(/usr/bin/python3 -c "import json, sys; print(json.load(open(sys.argv[1]))['expected_population_rows'])" \
        "$data_dir/manifest.json")
    generation_seconds=$(bench_elapsed "$t0" "$t1")
    load_seconds=$(bench_elapsed "$t1" "$t2")
    echo "generation $generation_seconds s, load $load_seconds s"
}
