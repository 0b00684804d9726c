"""The layer pixels of a graph drawn through `qvprobe screen`, for the graph
window's oracle scripts."""
import subprocess
import tempfile


def layer_pixels(probe, lines, probes, layer=0):
    """Runs the screen script lines, then dumps the pixels probes (column,
    row) of the layer: {(column, row): "0xHHHH"}."""
    lines = list(lines) + ["dump pixel %d %d %d" % (layer, c, r) for c, r in probes]
    with tempfile.TemporaryDirectory() as out:
        result = subprocess.run([probe, "screen", "-", out], input="\n".join(lines) + "\n",
                                capture_output=True, text=True, timeout=300)
    pixels = {}
    for line in result.stdout.splitlines():
        words = line.split()
        if len(words) == 5 and words[0] == "pixel":
            pixels[(int(words[2]), int(words[3]))] = words[4]
    return pixels
