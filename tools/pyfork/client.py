"""Runs a Python test script on the build's fork server (server.py).

`client.py STATE_DIR --stop` stops the server (see server.py).

CTest runs the reference scripts as
    /usr/bin/python3 -S client.py STATE_DIR script.py args...
(the QV_PYTHON_TEST command of cmake/qv.cmake). Without site and with only
built-in modules this client starts in a few milliseconds; it hands its
stdio, cwd, umask, argv, environment, CPU affinity and nice value to the server on STATE_DIR's socket,
which forks a child that runs the script with sympy, mpmath, numpy and
scipy already imported, and exits with the child's status.

If no server answers (none yet, or the socket is stale), one is started,
under a lock file, so that the many clients CTest starts at once start only
one. If the server cannot be reached or started, declines the request, or
QV_PYFORK=0 is set, the client execs `/usr/bin/python3 script.py args...`
as the tests did before.
"""

import _socket
import marshal
import os
import sys

PYTHON = "/usr/bin/python3"
PROTOCOL = 2
HERE = os.path.dirname(os.path.abspath(__file__))


def plain(argv):
    os.execv(PYTHON, [PYTHON] + argv)


def socket_path(state_dir):
    path = os.path.join(os.path.abspath(state_dir), "sock")
    if len(os.fsencode(path)) < 100:
        return path
    # A Unix socket's path holds at most 107 bytes.
    import hashlib
    digest = hashlib.sha256(os.fsencode(os.path.abspath(state_dir))).hexdigest()[:24]
    return "/tmp/qv-pyfork-%s.sock" % digest


def connect(path):
    sock = _socket.socket(_socket.AF_UNIX, _socket.SOCK_STREAM)
    try:
        sock.connect(path)
        return sock
    except OSError:
        sock.close()
        return None


def spawn(state_dir, path):
    """Starts a server detached from this process; True once it listens."""
    ready, ready_write = os.pipe()
    pid = os.fork()
    if pid == 0:
        code = 0
        try:
            # A session of its own, not this client's child (CTest kills a
            # test's whole process tree at a timeout), no inherited fds but
            # the pipe, and stdio on /dev/null: it never holds CTest's pipes.
            os.setsid()
            if os.fork() == 0:
                code = 127
                null = os.open(os.devnull, os.O_RDWR)
                for fd in (0, 1, 2):
                    os.dup2(null, fd)
                os.dup2(ready_write, 3)
                os.closerange(4, os.sysconf("SC_OPEN_MAX"))
                os.execv(PYTHON, [PYTHON, os.path.join(HERE, "server.py"), state_dir, path])
        finally:
            os._exit(code)
    os.close(ready_write)
    os.waitpid(pid, 0)
    try:
        answer = os.read(ready, 1)
    finally:
        os.close(ready)
    return answer == b"R"


def start_server(state_dir, path):
    """A connection to a server, started here unless another client did."""
    import fcntl
    try:
        os.makedirs(state_dir, exist_ok=True)
        lock = os.open(os.path.join(state_dir, "lock"), os.O_RDWR | os.O_CREAT | os.O_CLOEXEC, 0o600)
    except OSError:
        return None
    try:
        fcntl.flock(lock, fcntl.LOCK_EX)
        sock = connect(path)
        if sock is not None:
            return sock
        try:
            os.unlink(path)  # a stale socket: its server is gone
        except FileNotFoundError:
            pass
        if not spawn(state_dir, path):
            return None
        return connect(path)
    finally:
        os.close(lock)


def wait_exit(sock):
    answer = b""
    while not answer.endswith(b"\n"):
        chunk = sock.recv(64)
        if not chunk:
            sys.stderr.write("pyfork: the server went away while the script ran\n")
            return 1
        answer += chunk
    return int(answer[1:-1])


def stop(state_dir):
    """Stops the state directory's server, if one runs, once its scripts
    are done; prints the CPU seconds it and its children took."""
    sock = connect(socket_path(state_dir))
    if sock is None:
        print("0")
        return 0
    body = marshal.dumps((PROTOCOL, "/", 0, ["--stop"], {}, set(), 0))
    fds = b"".join(fd.to_bytes(4, sys.byteorder) for fd in (0, 1, 2))
    sock.sendmsg([len(body).to_bytes(4, "little") + body], [(_socket.SOL_SOCKET, _socket.SCM_RIGHTS, fds)])
    answer = b""
    while True:
        chunk = sock.recv(64)
        if not chunk:
            break
        answer += chunk
    print(answer.decode().strip() or "0")
    return 0


def main():
    state_dir, argv = os.path.abspath(sys.argv[1]), sys.argv[2:]
    if argv == ["--stop"]:
        return stop(state_dir)
    if not argv or os.environ.get("QV_PYFORK") == "0":
        plain(argv)
    try:
        umask = os.umask(0)
        os.umask(umask)
        # The server is pinned and niced as the client that started it: a
        # script takes this client's CPUs and priority instead.
        body = marshal.dumps((PROTOCOL, os.getcwd(), umask, argv, dict(os.environb),
                              os.sched_getaffinity(0), os.getpriority(os.PRIO_PROCESS, 0)))
    except (OSError, ValueError):
        plain(argv)
    message = len(body).to_bytes(4, "little") + body
    fds = b"".join(fd.to_bytes(4, sys.byteorder) for fd in (0, 1, 2))
    path = socket_path(state_dir)
    # A server may remove its socket (idle) just as this client connects:
    # a connection closed before the script started is tried again.
    for _attempt in range(3):
        sock = connect(path) or start_server(state_dir, path)
        if sock is None:
            break
        try:
            sent = sock.sendmsg([message], [(_socket.SOL_SOCKET, _socket.SCM_RIGHTS, fds)])
            if sent < len(message):
                sock.sendall(message[sent:])
            answer = sock.recv(1)
        except OSError:
            answer = b""
        if answer == b"S":
            return wait_exit(sock)
        sock.close()
        if answer == b"F":
            break
    plain(argv)


if __name__ == "__main__":
    sys.exit(main())
