"""The `qvprobe screen` key lines that type points into Picture Plot's
sheet from A1: the x values down column A, each stored with EXE, then right
and up to B1 and the y values down column B."""


def typed_points(xs, ys):
    """The key lines of the points (xs[i], ys[i]), the values as texts."""
    def column(values):
        lines = []
        for value in values:
            lines += ["key %d" % ord(ch) for ch in value] + ["key 13"]
        return lines
    return column(xs) + ["key 609"] + ["key 606"] * len(xs) + column(ys)


# (1, 3), (2, 5) and (3, 7): the points on the line 2·x+1 the graph checks plot.
THREE_POINTS = typed_points("123", "357")
