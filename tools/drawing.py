"""Draws the pictures of the modules' resources: smooth shapes on a canvas, saved as BMP or ICO.

    canvas = Canvas(48, 48)
    canvas.shape(rounded(4, 4, 40, 40, 6), "#ffffff", outline="#404040")
    with canvas.placed(24, 24, scale=2, degrees=90):
        canvas.fill(arrow(10), "#1565c0")
    path.write_bytes(bmp(canvas, 4, background="#ff00ff"))

An outline is a list of points in pixels, y growing downwards. A paint is "#rrggbb", "#rrggbbaa" or a
function from a pixel's centre to a colour, such as a gradient.
"""
import collections
import contextlib
import math
import struct

SAMPLES = 4  # scan lines to a row of pixels


def colour(text):
    """(red, green, blue, alpha), each from 0 to 255."""
    return tuple(bytes.fromhex(text[1:].ljust(8, "f")))


def gradient(start, first, end, last):
    """The paint that is `first` at the canvas point `start` and `last` at `end`."""
    (x0, y0), dx, dy = start, end[0] - start[0], end[1] - start[1]
    pairs = list(zip(colour(first), colour(last)))

    def paint(x, y):
        share = min(1, max(0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return [a + (b - a) * share for a, b in pairs]

    return paint


def rectangle(x, y, width, height):
    return [(x, y), (x + width, y), (x + width, y + height), (x, y + height)]


def arc(x, y, radius, start, end, y_radius=None):
    """Angles are in degrees, clockwise from three o'clock."""
    steps = max(2, int(abs(end - start) / 10))
    angles = (math.radians(start + (end - start) * step / steps) for step in range(steps + 1))
    return [(x + radius * math.cos(angle), y + (y_radius or radius) * math.sin(angle)) for angle in angles]


def ellipse(x, y, radius, y_radius=None):
    return arc(x, y, radius, 0, 360, y_radius)[:-1]


def rounded(x, y, width, height, radius):
    corners = rectangle(x + radius, y + radius, width - 2 * radius, height - 2 * radius)
    return [point for n, corner in enumerate(corners) for point in arc(*corner, radius, 180 + 90 * n, 270 + 90 * n)]


def star(x, y, radius, inner_radius, rays):
    steps = [(math.pi * n / rays, inner_radius if n % 2 else radius) for n in range(2 * rays)]
    return [(x + length * math.sin(angle), y - length * math.cos(angle)) for angle, length in steps]


def arrow(length, shaft=0.3, head=0.8):
    """Centred on the origin and pointing right; the widths are shares of the length."""
    half = [(-0.5, shaft / 2), (0, shaft / 2), (0, head / 2)]
    return [(x * length, y * length) for x, y in half + [(0.5, 0)] + [(x, -y) for x, y in reversed(half)]]


def _spans(outline, y):
    edges = zip(outline, outline[1:] + outline[:1])
    crossings = sorted(x0 + (y - y0) * (x1 - x0) / (y1 - y0) for (x0, y0), (x1, y1) in edges if (y0 <= y) != (y1 <= y))
    return zip(crossings[::2], crossings[1::2])


class Canvas:
    """Starts transparent. `rows` holds [red, green, blue, alpha] pixels, the top row first."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.rows = [[[0, 0, 0, 0] for _ in range(width)] for _ in range(height)]
        self._place = lambda x, y: (x, y)

    @contextlib.contextmanager
    def placed(self, x, y, scale=1, degrees=0, flip_x=False, flip_y=False):
        """Moves the origin for what is drawn inside the block."""
        outer = self._place
        cos, sin = scale * math.cos(math.radians(degrees)), scale * math.sin(math.radians(degrees))

        def place(px, py):
            px, py = -px if flip_x else px, -py if flip_y else py
            return outer(x + px * cos - py * sin, y + px * sin + py * cos)

        self._place = place
        yield
        self._place = outer

    def fill(self, outline, paint):
        self._fill_union([outline], paint)

    def line(self, points, paint, width=1):
        parts = [ellipse(*point, width / 2) for point in points]
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            length = math.hypot(x1 - x0, y1 - y0) or 1
            dx, dy = (y0 - y1) * width / 2 / length, (x1 - x0) * width / 2 / length
            parts.append([(x0 + dx, y0 + dy), (x1 + dx, y1 + dy), (x1 - dx, y1 - dy), (x0 - dx, y0 - dy)])
        self._fill_union(parts, paint)

    def shape(self, points, paint, outline, width=1):
        self.fill(points, paint)
        self.line(points + points[:1], outline, width)

    def _fill_union(self, outlines, paint):
        lines = collections.defaultdict(list)
        for outline in outlines:
            outline = [self._place(*point) for point in outline]
            heights = [y * SAMPLES for _, y in outline]
            for line in range(max(0, int(min(heights))), min(self.height * SAMPLES, int(max(heights)) + 1)):
                lines[line] += _spans(outline, (line + 0.5) / SAMPLES)
        coverage = collections.defaultdict(float)
        for line, spans in lines.items():
            done = 0
            for left, right in sorted(spans):
                left, right = max(left, done), min(right, self.width)
                if left < right:
                    for x in range(int(left), math.ceil(right)):
                        coverage[x, line // SAMPLES] += (min(right, x + 1) - max(left, x)) / SAMPLES
                    done = right
        solid = None if callable(paint) else colour(paint)
        for (x, y), share in coverage.items():
            self._blend(self.rows[y][x], solid or paint(x + 0.5, y + 0.5), share)

    @staticmethod
    def _blend(pixel, paint, share):
        above = paint[3] * share
        below = pixel[3] * (1 - above / 255)
        if above > 0:
            pixel[:] = [(paint[n] * above + pixel[n] * below) / (above + below) for n in range(3)] + [above + below]


def _flatten(canvas, background):
    """Mostly transparent pixels become the background, which no other pixel keeps: it may serve as a key."""
    key = colour(background)[:3]
    near_key = tuple(value + 1 if value < 255 else 254 for value in key)

    def flat(pixel):
        value = tuple(round(part) for part in pixel[:3])
        return key if pixel[3] < 128 else near_key if value == key else value

    return [[flat(pixel) for pixel in row] for row in canvas.rows], key


def _distance(first, second):
    return sum((a - b) ** 2 for a, b in zip(first, second))


def _choose_palette(rows, key, size):
    """Entry 0 is the key alone. Each further one is the colour that those before it serve worst."""
    counts = collections.Counter(pixel for row in rows for pixel in row if pixel != key)
    palette, nearest = [key], {pixel: (3 * 256**2, 0) for pixel in counts}
    while len(palette) < size:
        chosen = max(counts, key=lambda pixel: counts[pixel] * nearest[pixel][0])
        nearest = {pixel: min(best, (_distance(pixel, chosen), len(palette))) for pixel, best in nearest.items()}
        palette.append(chosen)
    return palette, {pixel: index for pixel, (_, index) in nearest.items()} | {key: 0}


def _pack_rows(rows, bits):
    """Bottom row first, each padded to whole double words."""
    data = b""
    for row in reversed(rows):
        digits = "".join(format(value, f"0{bits}b") for value in row)
        digits += "0" * (-len(digits) % 32)
        data += int(digits, 2).to_bytes(len(digits) // 8, "big")
    return data


def _dib(canvas, depth, background, stated_height):
    rows, key = _flatten(canvas, background)
    table = b""
    if depth <= 8:
        palette, indices = _choose_palette(rows, key, 1 << depth)
        table = b"".join(bytes((blue, green, red, 0)) for red, green, blue in palette)
        values = [[indices[pixel] for pixel in row] for row in rows]
    else:
        values = [[blue << 16 | green << 8 | red for red, green, blue in row] for row in rows]
    if depth == 32:
        values = [[value << 8 | round(pixel[3]) for value, pixel in zip(*pair)] for pair in zip(values, canvas.rows)]
    pixels = _pack_rows(values, depth)
    header = struct.pack("<IiiHHIIiiII", 40, canvas.width, stated_height, 1, depth, 0, len(pixels), 0, 0, 0, 0)
    return header + table, pixels


def bmp(canvas, depth, background="#ffffff"):
    """A bitmap file of 4, 8, 24 or 32 bits a pixel; the last has an alpha channel as well."""
    head, pixels = _dib(canvas, depth, background, canvas.height)
    return struct.pack("<2sIII", b"BM", 14 + len(head) + len(pixels), 0, 14 + len(head)) + head + pixels


def ico(*canvases, depth=4):
    """An icon file with an image for each canvas."""
    directory, images = struct.pack("<HHH", 0, 1, len(canvases)), b""
    for canvas in canvases:
        mask = _pack_rows([[int(pixel[3] < 128) for pixel in row] for row in canvas.rows], 1)
        image = b"".join(_dib(canvas, depth, "#000000", 2 * canvas.height)) + mask
        offset = 6 + 16 * len(canvases) + len(images)
        colours = 16 if depth == 4 else 0
        directory += struct.pack("<BBBBHHII", canvas.width, canvas.height, colours, 0, 1, depth, len(image), offset)
        images += image
    return directory + images
