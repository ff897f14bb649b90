"""Levels 24-30, the end of the first world: the ideas of the earlier levels
in harder combinations."""
from builders import box, level, star, target

LEVELS = {
    # A block tucked in the top-right corner under a shelf: three wall bounces
    # climb to it, a post in the middle spoils the two-bounce way.
    24: level(24, 1, [target("t1", -3.7, 5.1, 0.5, 1.2, rotation=-20), box("Shelf", -3.15, 3.6, 2.3, 0.35),
                      box("Upper post", 0, 2.3, 1.0, 1.4), box("Lower post", 0, -0.6, 1.0, 1.0),
                      star("s1", -2.0, -1.43), star("s2", 2.3, 1.7), star("s3", -1.9, 4.58)]),
}

HINTS = {24: -70.25}
