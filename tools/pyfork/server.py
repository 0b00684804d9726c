"""Fork server for the Python reference scripts of the tests.

About two hundred CTest entries run a Python script against the product
(through qvprobe); most import sympy and mpmath, some numpy and scipy. A
fresh interpreter pays about 0.3-0.45 CPU-seconds for that start and those
imports before the script does anything. This server imports them once per
build directory and forks a child for every script, so that a test pays for
a fork instead.

It is started by client.py (never by hand) as
    /usr/bin/python3 server.py STATE_DIR SOCKET_PATH
with its stdio on /dev/null, in a session of its own, and fd 3 the write end
of a pipe on which it writes one byte once it listens.

A request is one message on the Unix socket: the client's fds 0, 1 and 2
(SCM_RIGHTS) and marshal.dumps((version, cwd, umask, argv, environ, cpus, nice)),
after a 4-byte length. The server answers b"F" (run the script yourself: the
environment differs in a variable that decides what the imports did) or
b"S" (started), and after "S" b"E<status>\n" when the child is done: its
exit code, or 128+N when a signal N killed it, as a shell reports it.

A child takes the client's fds, cwd, umask, environment (os.environ is
replaced wholly), CPU affinity and nice value, sets sys.argv and
sys.path[0] as `python3 script args` would, reseeds the random generators a fresh interpreter would have seeded
from the system, and runs the script with runpy as __main__; an uncaught
exception or SystemExit ends the process as it would end a fresh
interpreter (traceback and status 1, the exit code, stdio flushed). The
server never runs test code: every child forks from the state right after
the imports, so nothing a script changes (mpmath.mp.dps, sympy's caches,
warning filters) reaches the next one. What the imports themselves did is
there for every script: the modules are in sys.modules, and numpy's and
scipy's warning filters (which match only their own warnings) are set.

A server whose source file changed takes no more scripts: it removes its
socket and exits once its children are done, and the next client starts
a new one. `client.py STATE_DIR --stop` stops the server once its children are done
and prints the CPU seconds of the server and all its children.

If a client goes away while its child runs (a CTest timeout kills it), the
child's process group is killed. With no client and no child for
QV_PYFORK_IDLE seconds (20 by default) the server removes its socket and
exits, appending its CPU time and that of all its children to
STATE_DIR/server.log (a ctest run under `time` does not count them).
"""

import fcntl
import gc
import marshal
import os
import resource
import selectors
import signal
import socket
import sys
import time

PROTOCOL = 2
# The environment variables that decide how the interpreter started or what
# the imports below did: a request whose values differ is sent back to run
# on a fresh interpreter.
IMPORT_ENV_PREFIXES = (b"PYTHON", b"SYMPY", b"MPMATH", b"NPY", b"NUMPY", b"SCIPY",
                       b"OPENBLAS", b"GOTO", b"OMP_", b"MKL", b"LC_")
IMPORT_ENV_NAMES = (b"LANG", b"LANGUAGE", b"HOME", b"TZ", b"QV_PYFORK_PRELOAD")
# What the reference scripts import (sympy and mpmath most of them, the
# statistics ones numpy and scipy.stats). A module that is not installed is
# left out; a script importing it fails as it would have. QV_PYFORK_PRELOAD
# (names separated by commas) replaces the list: the runner's own test
# starts servers that need none.
PRELOAD = ("sympy", "sympy.parsing.sympy_parser", "mpmath", "numpy", "scipy.stats",
           "scipy.optimize", "decimal", "fractions", "subprocess", "random", "tempfile",
           "argparse", "json", "multiprocessing", "multiprocessing.pool")


def import_key(environ):
    return sorted((k, v) for k, v in environ.items()
                  if k.startswith(IMPORT_ENV_PREFIXES) or k in IMPORT_ENV_NAMES)


def receive(conn):
    """The request on conn: (fds, fields), or None if it is incomplete."""
    fds = []
    data = b""
    need = 4
    while len(data) < need:
        msg, anc, _flags, _addr = conn.recvmsg(65536, socket.CMSG_SPACE(3 * 4))
        for level, kind, payload in anc:
            if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
                fds.extend(int.from_bytes(payload[i:i + 4], sys.byteorder)
                           for i in range(0, len(payload) - len(payload) % 4, 4))
        if not msg:
            break
        data += msg
        if len(data) >= 4:
            need = 4 + int.from_bytes(data[:4], "little")
    if len(data) < need or len(fds) != 3:
        for fd in fds:
            os.close(fd)
        return None
    return fds, marshal.loads(data[4:need])


def reseed():
    """Seeds the generators a fresh interpreter seeds from the system."""
    import random
    random.seed()
    if "numpy" in sys.modules:
        sys.modules["numpy"].random.seed()
    sympy_random = sys.modules.get("sympy.core.random")
    if sympy_random is not None and hasattr(sympy_random, "rng"):
        sympy_random.rng.seed()


class Server:
    def __init__(self, state_dir, path, ready_fd):
        self.state_dir = state_dir
        self.path = path
        self.idle = float(os.environ.get("QV_PYFORK_IDLE", "20"))
        self.key = import_key(os.environb)
        self.requests = 0
        self.started = time.time()
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(path)
        st = os.stat(path)
        self.inode = (st.st_dev, st.st_ino)
        self.listener.listen(128)
        self.log("start")
        # Clients may connect from here on; they wait in the backlog while
        # the imports run.
        os.write(ready_fd, b"R")
        os.close(ready_fd)
        self.selector = selectors.DefaultSelector()
        self.selector.register(self.listener, selectors.EVENT_READ, ("accept", None))
        self.running = {}  # pid -> (pidfd, conn or None)
        self.stoppers = []  # connections that asked the server to stop
        self.source = self.source_state()
        self.retiring = False

    def log(self, text):
        try:
            with open(os.path.join(self.state_dir, "server.log"), "a") as out:
                out.write("%s pid %d %s\n" % (time.strftime("%Y-%m-%dT%H:%M:%S"), os.getpid(), text))
        except OSError:
            pass

    def preload(self):
        names = os.environ.get("QV_PYFORK_PRELOAD")
        for name in PRELOAD if names is None else [n for n in names.split(",") if n]:
            try:
                __import__(name)
            except ImportError:
                pass
        sys.stdout.flush()
        sys.stderr.flush()
        # The imported objects move out of the collector's reach: a child's
        # collections then do not touch (and copy) their pages.
        gc.collect()
        gc.freeze()

    def serve(self):
        """Serves requests; returns (fds, request) in a forked child only."""
        idle_since = time.monotonic()
        while True:
            if self.running:
                timeout = None
            else:
                timeout = max(0.0, idle_since + self.idle - time.monotonic())
            for event_key, _mask in self.selector.select(timeout):
                what, data = event_key.data
                if what == "accept":
                    child = self.accept()
                    if child is not None:
                        return child
                elif what == "exit":
                    self.reap(data)
                elif what == "client":
                    self.client_event(data)
            if self.stoppers or self.retiring:
                self.unlink_socket()
                break
            if self.running:
                continue
            now = time.monotonic()
            if timeout is None:
                idle_since = now
            elif now >= idle_since + self.idle:
                if self.remove_socket():
                    break
                idle_since = now
        # Clients that connected before the socket was removed are served.
        self.listener.setblocking(False)
        while True:
            try:
                conn, _ = self.listener.accept()
            except OSError:
                break
            child = self.handle(conn)
            if child is not None:
                return child
        self.selector.unregister(self.listener)
        self.listener.close()
        while self.running:
            for event_key, _mask in self.selector.select():
                what, data = event_key.data
                if what == "exit":
                    self.reap(data)
                elif what == "client":
                    self.client_event(data)
        self.finish()
        return None

    def remove_socket(self):
        """Removes the socket unless a client is starting a server now."""
        try:
            lock = os.open(os.path.join(self.state_dir, "lock"), os.O_RDWR | os.O_CREAT | os.O_CLOEXEC, 0o600)
        except OSError:
            return True  # the build directory is gone
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except OSError:
            os.close(lock)
            return False
        self.unlink_socket()
        os.close(lock)
        return True

    def unlink_socket(self):
        try:
            st = os.stat(self.path)
            if (st.st_dev, st.st_ino) == self.inode:
                os.unlink(self.path)
        except OSError:
            pass

    def accept(self):
        try:
            conn, _ = self.listener.accept()
        except OSError:
            return None
        return self.handle(conn)

    @staticmethod
    def source_state():
        st = os.stat(os.path.abspath(__file__))
        return st.st_ino, st.st_size, st.st_mtime_ns

    def handle(self, conn):
        if self.source_state() != self.source:
            # This file changed (a checkout): the socket goes, and the
            # client, its connection closed unanswered, starts a new server.
            self.retiring = True
            conn.close()
            return None
        conn.setblocking(True)
        conn.settimeout(10)
        try:
            request = receive(conn)
        except (OSError, ValueError, EOFError, TypeError):
            request = None
        if request is None:
            conn.close()
            return None
        fds, fields = request
        if fields[3:4] == (["--stop"],):
            # The test command stops the server after its run to count the
            # scripts' CPU time, which its own clock does not see.
            for fd in fds:
                os.close(fd)
            self.stoppers.append(conn)
            return None
        try:
            version, argv, environ = fields[0], fields[3], fields[4]
            ok = version == PROTOCOL and len(fields) == 7 and len(argv) >= 1
        except (TypeError, ValueError):
            ok = False
        if not ok or import_key(environ) != self.key:
            for fd in fds:
                os.close(fd)
            try:
                conn.sendall(b"F")
            except OSError:
                pass
            conn.close()
            return None
        self.requests += 1
        pid = os.fork()
        if pid == 0:
            self.become_child(conn)
            return fds, fields
        try:
            os.setpgid(pid, pid)
        except OSError:
            pass
        for fd in fds:
            os.close(fd)
        pidfd = os.pidfd_open(pid)
        self.selector.register(pidfd, selectors.EVENT_READ, ("exit", pid))
        try:
            conn.sendall(b"S")
            conn.setblocking(False)
            self.selector.register(conn, selectors.EVENT_READ, ("client", pid))
        except OSError:
            conn.close()
            conn = None
            self.kill(pid)
        self.running[pid] = (pidfd, conn)
        return None

    def become_child(self, conn):
        """In a forked child: lets go of everything the server holds."""
        os.setpgid(0, 0)
        for _pid, (pidfd, other) in self.running.items():
            os.close(pidfd)
            if other is not None:
                other.close()
        self.running = {}
        self.selector.close()
        self.listener.close()
        conn.close()

    def kill(self, pid):
        try:
            os.killpg(pid, signal.SIGKILL)
        except OSError:
            pass

    def client_event(self, pid):
        _pidfd, conn = self.running[pid]
        try:
            data = conn.recv(64)
        except BlockingIOError:
            return
        except OSError:
            data = b""
        if data:
            return
        # The client went away (killed at a timeout): so goes its script.
        self.selector.unregister(conn)
        conn.close()
        self.running[pid] = (self.running[pid][0], None)
        self.kill(pid)

    def reap(self, pid):
        pidfd, conn = self.running.pop(pid)
        self.selector.unregister(pidfd)
        os.close(pidfd)
        _, status, _usage = os.wait4(pid, 0)
        if os.WIFSIGNALED(status):
            code = 128 + os.WTERMSIG(status)
        else:
            code = os.waitstatus_to_exitcode(status)
        if conn is not None:
            self.selector.unregister(conn)
            try:
                conn.setblocking(True)
                conn.sendall(b"E%d\n" % code)
            except OSError:
                pass
            conn.close()

    def finish(self):
        me = resource.getrusage(resource.RUSAGE_SELF)
        kids = resource.getrusage(resource.RUSAGE_CHILDREN)
        self.log("exit after %.1f s: %d scripts; CPU seconds: server %.2f user %.2f sys, scripts %.2f user %.2f sys"
                 % (time.time() - self.started, self.requests, me.ru_utime, me.ru_stime,
                    kids.ru_utime, kids.ru_stime))
        total = b"%.2f\n" % (me.ru_utime + me.ru_stime + kids.ru_utime + kids.ru_stime)
        for conn in self.stoppers:
            try:
                conn.sendall(total)
            except OSError:
                pass
            conn.close()


def run_child(fds, fields):
    """Sets up a forked child as a fresh `python3 script args`, runs the
    script and ends the process as the interpreter would have ended."""
    import runpy
    _version, cwd, umask, argv, environ, cpus, nice = fields
    try:
        os.sched_setaffinity(0, cpus)
        if os.getpriority(os.PRIO_PROCESS, 0) != nice:
            os.setpriority(os.PRIO_PROCESS, 0, nice)
    except OSError:
        pass
    for target, fd in enumerate(fds):
        if fd != target:
            os.dup2(fd, target)
            os.close(fd)
    os.chdir(cwd)
    os.umask(umask)
    os.environb.clear()
    os.environb.update(environ)
    sys.argv = list(argv)
    script = os.path.abspath(argv[0])
    sys.path[0] = os.path.dirname(os.path.realpath(argv[0]))
    reseed()
    sys.stdout.reconfigure(line_buffering=os.isatty(1))
    try:
        runpy.run_path(script, run_name="__main__")
        code = 0
    except SystemExit as stop:
        code = exit_code(stop)
    except BaseException as error:  # noqa: B902 - as the interpreter's top level
        code = uncaught(error, script)
    os._exit(shut_down(code))


def exit_code(stop):
    """The status SystemExit asks for, as the interpreter takes it."""
    if stop.code is None:
        return 0
    if isinstance(stop.code, int):
        return stop.code & 0xFF
    try:
        sys.stderr.write("%s\n" % (stop.code,))
    except Exception:  # noqa: B902
        pass
    return 1


def uncaught(error, script):
    """Prints the traceback of an uncaught exception from the script's own
    frame on (the server's and runpy's frames above it are no part of the
    script's run); a KeyboardInterrupt ends the process by SIGINT."""
    tb = error.__traceback__
    while tb is not None and tb.tb_frame.f_code.co_filename != script:
        tb = tb.tb_next
    if tb is not None:
        error.__traceback__ = tb
    sys.excepthook(type(error), error, error.__traceback__)
    if isinstance(error, KeyboardInterrupt):
        return -signal.SIGINT
    return 1


def shut_down(code):
    """What the interpreter does at its exit that a script can see: waits
    for its threads, runs the atexit functions, collects the garbage (whose
    finalizers may still write) and flushes stdout and stderr. The teardown
    of the modules it would do next is left out: with sympy and scipy
    loaded it costs about 70 ms a script and changes nothing outside."""
    threading = sys.modules.get("threading")
    if threading is not None:
        threading._shutdown()
    import atexit
    atexit._run_exitfuncs()
    gc.collect()
    for stream in (sys.stdout, sys.stderr):
        try:
            stream.flush()
        except Exception:  # noqa: B902 - the interpreter's status for it
            code = 120
    if code < 0:
        signal.signal(-code, signal.SIG_DFL)
        os.kill(os.getpid(), -code)
    return code


def main():
    state_dir, path = sys.argv[1], sys.argv[2]
    os.chdir("/")
    server = Server(state_dir, path, 3)
    server.preload()
    child = server.serve()
    if child is not None:
        run_child(*child)
    return 0


if __name__ == "__main__":
    sys.exit(main())
