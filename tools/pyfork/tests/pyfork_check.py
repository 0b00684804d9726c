"""The test scripts' fork server (tools/pyfork) against a fresh interpreter.

Small scripts run through the client on a server of a temporary state
directory and on /usr/bin/python3; their status, stdout, stderr, argv,
environment, cwd, umask, CPU affinity and nice value must agree. Also: a script killed by a signal
fails, nothing a script changes reaches the next one, the random
generators are seeded afresh, a killed client takes its script with it,
a stale socket is replaced by one server however many clients start at
once, a server whose source changed gives way to a new one, the server
holds no pipe and exits when idle or asked to, and QV_PYFORK=0 or an
environment that changes the imports runs the script on a fresh
interpreter.
"""

import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PYTHON = "/usr/bin/python3"
CLIENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "client.py")
# The one server the test waits to see exit idle, after IDLE seconds; the
# others stay up (KEEP) until the test kills or stops them, however slowly
# a loaded machine runs the steps between their scripts. Every wait is for
# what it waits for (a process gone, a file written); its bound only keeps
# a broken server from hanging the test.
IDLE = 2
KEEP = 600
BOUND = 120

SCRIPTS = {
    "status.py": """
import sys
if sys.argv[1] == "raise":
    def inner():
        return 1 / 0
    inner()
if sys.argv[1] == "text":
    sys.exit("stopped: " + sys.argv[2])
sys.exit(int(sys.argv[1]))
""",
    "output.py": """
import sys
for i in range(3000):
    print("line %d of stdout" % i)
    if i % 100 == 0:
        print("line %d of stderr" % i, file=sys.stderr)
sys.stdout.write("no newline at the end")
sys.stderr.write("nor here")
""",
    "context.py": """
import json, os, sys
print(json.dumps({"argv": sys.argv, "cwd": os.getcwd(), "path0": sys.path[0],
                  "file": __file__, "name": __name__,
                  "probe": os.environ.get("QV_PYFORK_PROBE"), "gone": os.environ.get("QV_PYFORK_GONE"),
                  "umask": os.umask(0o22), "env_keys": sorted(os.environ),
                  "cpus": sorted(os.sched_getaffinity(0)), "nice": os.getpriority(os.PRIO_PROCESS, 0),
                  "preloaded": "sympy" in sys.modules}))
""",
    "killed.py": """
import os, signal
os.kill(os.getpid(), signal.SIGKILL)
""",
    "state.py": """
import mpmath, numpy, scipy.stats, sympy, warnings
print(mpmath.mp.dps, hasattr(sympy, "qv_marker"), len(warnings.filters))
mpmath.mp.dps = 50
sympy.qv_marker = 1
warnings.simplefilter("error")
""",
    "draws.py": """
import random, sys
import numpy
import sympy.core.random
if len(sys.argv) > 1:
    random.seed(int(sys.argv[1]))
    numpy.random.seed(int(sys.argv[1]))
    sympy.core.random.seed(int(sys.argv[1]))
print(random.random(), numpy.random.random(), sympy.core.random.random())
""",
    "sleeper.py": """
import subprocess, sys, time
sleep = subprocess.Popen(["sleep", "120"])
with open(sys.argv[1], "w") as out:
    out.write("%d %d" % (__import__("os").getpid(), sleep.pid))
time.sleep(120)
""",
}

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def environment(preload=True, **changes):
    env = dict(os.environ)
    env.pop("QV_PYFORK", None)
    env.pop("PYTHONUNBUFFERED", None)  # the child's flush at its exit is tested
    env["QV_PYFORK_IDLE"] = str(KEEP)
    if not preload:
        env["QV_PYFORK_PRELOAD"] = ""  # a server for status.py only: no imports
    for name, value in changes.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    return env


def forked(state, script, *args, env=None, **kw):
    return subprocess.run([PYTHON, "-S", CLIENT, state, script, *args], capture_output=True,
                          env=env or environment(), timeout=120, **kw)


def fresh(script, *args, env=None, **kw):
    return subprocess.run([PYTHON, script, *args], capture_output=True, env=env or environment(),
                          timeout=120, **kw)


def pin_and_nice():
    """Runs a client on one CPU of the test's and one nice level lower."""
    os.sched_setaffinity(0, [min(os.sched_getaffinity(0))])
    os.nice(1)


def servers(state):
    """The pids of the servers that logged their start in state."""
    try:
        with open(os.path.join(state, "server.log")) as log:
            return [int(m.group(1)) for m in re.finditer(r"pid (\d+) start$", log.read(), re.M)]
    except FileNotFoundError:
        return []


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def wait_until(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.05)
    return condition()


def main():
    with tempfile.TemporaryDirectory() as tmp:
        for name, text in SCRIPTS.items():
            with open(os.path.join(tmp, name), "w") as out:
                out.write(text)
        script = lambda name: os.path.join(tmp, name)  # noqa: E731
        state = os.path.join(tmp, "state")

        for args in (["0"], ["1"], ["3"], ["raise"], ["text", "why"]):
            a, b = forked(state, script("status.py"), *args), fresh(script("status.py"), *args)
            check((a.returncode, a.stdout, a.stderr) == (b.returncode, b.stdout, b.stderr),
                  "status.py %s: %r vs fresh %r" % (args, (a.returncode, a.stderr), (b.returncode, b.stderr)))
        check(b"ZeroDivisionError" in forked(state, script("status.py"), "raise").stderr,
              "an uncaught exception prints its traceback")

        # The server that the first client started: detached, no pipe held.
        started = servers(state)
        check(len(started) == 1, "one server started: %r" % started)
        server = started[-1]
        check(os.getsid(server) != os.getsid(0), "the server is in a session of its own")
        links = [os.readlink("/proc/%d/fd/%s" % (server, fd)) for fd in os.listdir("/proc/%d/fd" % server)]
        check(not any(link.startswith("pipe:") for link in links), "the server holds no pipe: %r" % links)

        a, b = forked(state, script("output.py")), fresh(script("output.py"))
        check(a.returncode == 0 and a.stdout == b.stdout and a.stderr == b.stderr,
              "stdout and stderr arrive whole (%d, %d bytes)" % (len(a.stdout), len(a.stderr)))

        sub = os.path.join(tmp, "sub")
        os.mkdir(sub)
        # The second run drops a variable the server started with; both run
        # on another CPU set and nice value than the server's.
        for changes in ({"QV_PYFORK_PROBE": "é ü", "QV_PYFORK_GONE": "set"},
                        {"QV_PYFORK_PROBE": "2", "QV_PYFORK_IDLE": None}):
            env = environment(**changes)
            args = [script("context.py"), "x y", "--flag", ""]
            a = forked(state, *args, env=env, cwd=sub, umask=0o027, preexec_fn=pin_and_nice)
            b = fresh(*args, env=env, cwd=sub, umask=0o027, preexec_fn=pin_and_nice)
            got, want = json.loads(a.stdout), json.loads(b.stdout)
            check(got.pop("preloaded") and not want.pop("preloaded"), "the script ran on the server")
            check(got == want, "argv, env, cwd, umask: %r vs fresh %r" % (got, want))

        a = forked(state, script("killed.py"))
        check(a.returncode == 128 + signal.SIGKILL, "a script killed by SIGKILL: status %d" % a.returncode)

        first, second = forked(state, script("state.py")), forked(state, script("state.py"))
        fresh_state = fresh(script("state.py"))
        check(first.stdout == second.stdout == fresh_state.stdout,
              "mpmath.mp.dps, sympy and warnings start as imported: %r, %r, fresh %r"
              % (first.stdout, second.stdout, fresh_state.stdout))

        draws = [forked(state, script("draws.py")).stdout.split() for _ in range(2)]
        check(len(draws[0]) == 3 and all(a != b for a, b in zip(*draws)),
              "unseeded draws (random, numpy, sympy) differ between scripts: %r" % draws)
        seeded = forked(state, script("draws.py"), "7").stdout
        check(seeded == fresh(script("draws.py"), "7").stdout, "seeded draws as on a fresh interpreter")

        for env in (environment(QV_PYFORK="0"), environment(LANG="C.UTF-8" if os.environ.get("LANG") != "C.UTF-8" else "C")):
            a = forked(state, script("context.py"), env=env)
            check(a.returncode == 0 and not json.loads(a.stdout)["preloaded"],
                  "a fresh interpreter runs the script with QV_PYFORK=0 or another locale")

        # A killed client takes its script and the script's children along.
        pids = os.path.join(tmp, "pids")
        client = subprocess.Popen([PYTHON, "-S", CLIENT, state, script("sleeper.py"), pids], env=environment())
        check(wait_until(lambda: os.path.exists(pids) and os.path.getsize(pids) > 0, BOUND), "the sleeper started")
        with open(pids) as f:
            sleeper, sleep = map(int, f.read().split())
        client.kill()
        client.wait()
        check(wait_until(lambda: not alive(sleeper) and not alive(sleep), BOUND),
              "the script and its child die with their client")

        # A server gone without removing its socket: the clients starting at
        # once start one new server.
        os.kill(server, signal.SIGKILL)
        check(wait_until(lambda: not alive(server), BOUND), "the server was killed")
        check(os.path.exists(os.path.join(state, "sock")), "the stale socket is left")
        # (The new server stays up however long the clients take to start.)
        many = [subprocess.Popen([PYTHON, "-S", CLIENT, state, script("status.py"), "3"], env=environment(False))
                for _ in range(8)]
        codes = [p.wait(timeout=120) for p in many]
        check(codes == [3] * 8, "clients that found a stale socket: %r" % codes)
        check(len(servers(state)) == 2, "one server replaced the stale one: %r" % servers(state))

        # A server whose source changed gives way to a new one.
        copy = os.path.join(tmp, "pyfork")
        os.mkdir(copy)
        for name in ("client.py", "server.py"):
            shutil.copy(os.path.join(os.path.dirname(CLIENT), name), copy)
        copied = [PYTHON, "-S", os.path.join(copy, "client.py"), os.path.join(tmp, "copied")]
        first = subprocess.run(copied + [script("status.py"), "3"], env=environment(False), timeout=120)
        with open(os.path.join(copy, "server.py"), "a") as out:
            out.write("\n")
        second = subprocess.run(copied + [script("status.py"), "3"], env=environment(False), timeout=120)
        replaced = servers(os.path.join(tmp, "copied"))
        check(first.returncode == second.returncode == 3 and len(replaced) == 2
              and wait_until(lambda: not alive(replaced[0]), BOUND),
              "a changed server.py: a new server takes over: %r" % replaced)
        subprocess.run(copied + ["--stop"], capture_output=True, timeout=BOUND)

        # A state directory too long for a socket path keeps the socket in /tmp.
        deep = os.path.join(tmp, "d" * 60, "e" * 60)
        a = forked(deep, script("status.py"), "3", env=environment(False))
        check(a.returncode == 3 and len(servers(deep)) == 1, "a long state path: %r" % a.stderr)

        # A server stops when asked, once its scripts are done, and tells
        # the CPU time of it and its children.
        stopped = subprocess.run([PYTHON, "-S", CLIENT, deep, "--stop"], capture_output=True, timeout=60)
        check(float(stopped.stdout) > 0 and wait_until(lambda: not alive(servers(deep)[0]), BOUND),
              "a stopped server reports its CPU time: %r" % stopped.stdout)

        # The server of the eight clients logs their scripts and its CPU time
        # as it exits, and removes its socket.
        last = servers(state)[-1]
        subprocess.run([PYTHON, "-S", CLIENT, state, "--stop"], capture_output=True, timeout=BOUND)
        check(wait_until(lambda: not alive(last), BOUND), "the stopped server exits")
        with open(os.path.join(state, "server.log")) as log:
            check(re.search(r"pid %d exit after .* 8 scripts; CPU seconds" % last, log.read()),
                  "the server logs its scripts and CPU time")
        check(not os.path.exists(os.path.join(state, "sock")), "the exiting server removes its socket")

        # An idle server exits by itself.
        idle = os.path.join(tmp, "idle")
        a = forked(idle, script("status.py"), "3", env=environment(False, QV_PYFORK_IDLE=str(IDLE)))
        check(a.returncode == 3 and len(servers(idle)) == 1, "a short-lived server: %r" % a.stderr)
        check(wait_until(lambda: not alive(servers(idle)[0]), BOUND), "the idle server exits")
        check(not os.path.exists(os.path.join(idle, "sock")), "the idle server removes its socket")

    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
