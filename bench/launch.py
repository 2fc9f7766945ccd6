#!/usr/bin/env python3
"""One start of a program, timed from just before its fork to the first frame it stamps itself.

Usage: launch.py HOME PATTERN COMMAND...

HOME gets the program's configuration, data, caches and a private runtime folder (emptied first) and an instance
key of its own. The program's output is read as it comes, blocking (no polling, so the launcher costs the start
nothing): the first line with PATTERN gives the frame's time, either "First frame <ms since the epoch>" (the
bare windows) or the program's own log stamp ("yyyy-MM-dd hh:mm:ss:zzz", local time). Prints the milliseconds,
then stops the program. Exit status 1 without a first frame within 20 s (the output's tail on stderr).
"""
import datetime
import os
import shutil
import signal
import subprocess
import sys
import time


def stamp_ms(line: str) -> int:
    if line.startswith("First frame "):
        return int(line.split()[2])
    day, clock = line.split()[:2]
    hms, _, millis = clock.rpartition(":")
    shown = datetime.datetime.strptime(f"{day} {hms}", "%Y-%m-%d %H:%M:%S")
    return int(shown.timestamp() * 1000) + int(millis)


def main() -> int:
    home, pattern, command = sys.argv[1], sys.argv[2], sys.argv[3:]
    runtime = os.path.join(home, "runtime")
    shutil.rmtree(runtime, ignore_errors=True)
    os.makedirs(runtime, mode=0o700)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=f"{home}/.config", XDG_DATA_HOME=f"{home}/.local/share",
               XDG_CACHE_HOME=f"{home}/.cache", XDG_RUNTIME_DIR=runtime,
               KV_SINGLE_INSTANCE_KEY=f"bench-{os.getpid()}-{os.path.basename(home)}")
    tail = []
    start = time.time_ns() // 1_000_000
    proc = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            errors="replace", start_new_session=True)
    signal.signal(signal.SIGALRM, lambda *_: proc.kill())
    signal.alarm(20)
    shown = None
    for line in proc.stdout:
        tail = (tail + [line])[-5:]
        if pattern in line:
            shown = stamp_ms(line)
            break
    signal.alarm(0)
    # Stopped as a user would close it (it writes what it keeps), its output read to the end meanwhile.
    proc.terminate()
    signal.alarm(10)
    for _ in proc.stdout:
        pass
    signal.alarm(0)
    proc.wait()
    if shown is None:
        sys.stderr.write("no first frame; the output's end:\n" + "".join(tail))
        return 1
    print(shown - start)
    return 0


if __name__ == "__main__":
    sys.exit(main())
