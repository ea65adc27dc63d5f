#!/usr/bin/env python3
"""Sets the medians of the benchmark programs' JSON reports beside their targets.

Usage: figures.py SUMMARY_JSON REPORT_JSON...

Prints one line per figure (name, median, target, within or outside; a figure without a target
has neither), writes the same to SUMMARY_JSON and prints its path last. Exits 1 when a figure is
outside its target or missing, 0 otherwise.
"""

import json
import sys

MS = 1e6  # nanoseconds in the units below
US = 1e3
TO_NS = {"ns": 1, "us": US, "ms": MS, "s": 1e9}


def medians(paths):
    """Maps run name to its median entry, its time converted to nanoseconds. A run repeated
    once has no aggregates: its one entry is its median."""
    aggregated, single = {}, {}
    for path in paths:
        try:
            with open(path) as report:
                entries = json.load(report)["benchmarks"]
        except (OSError, ValueError, KeyError):
            continue  # a program whose benchmarks were all filtered out writes no report
        for entry in entries:
            name = entry["run_name"].removesuffix("/real_time")
            entry["real_ns"] = entry["real_time"] * TO_NS[entry["time_unit"]]
            if entry.get("aggregate_name") == "median":
                aggregated[name] = entry
            elif entry.get("run_type") == "iteration":
                single[name] = entry
    return {**single, **aggregated}


class Figures:
    def __init__(self, runs):
        self.runs = runs
        self.rows = []
        self.missing = False

    def time(self, name):
        run = self.runs.get(name)
        return None if run is None else run["real_ns"]

    def counter(self, name, key):
        run = self.runs.get(name)
        return None if run is None else run.get(key)

    def add(self, name, value, unit, scale, target=None):
        """`target`: (operator, limit) in `unit`, or None."""
        row = {"name": name, "median": None, "unit": unit, "target": None, "verdict": None}
        if target is not None:
            row["target"] = {"operator": target[0], "value": target[1]}
        if value is None:
            self.missing = True
        else:
            row["median"] = value / scale
            if target is not None:
                operator, limit = target
                held = row["median"] <= limit if operator == "<=" else row["median"] >= limit
                row["verdict"] = "within" if held else "outside"
        self.rows.append(row)

    def ratio(self, numerator, denominator):
        if numerator is None or denominator is None or denominator == 0:
            return None
        return numerator / denominator

    def outside(self):
        return self.missing or any(row["verdict"] == "outside" for row in self.rows)


def collect(runs):
    figures = Figures(runs)
    time, ratio = figures.time, figures.ratio
    for count in (10, 50, 200, 1000):
        for medium in ("disk", "tmpfs"):
            if count == 1000 and medium == "disk":
                continue  # the largest design runs in tmpfs only
            for kind in ("generate", "write_once"):
                name = f"{kind}/{count}/{medium}"
                figures.add(name, time(name), "ms", MS)
    figures.add("generate/1000/tmpfs / write_once/1000/tmpfs",
                ratio(time("generate/1000/tmpfs"), time("write_once/1000/tmpfs")), "x", 1,
                ("<=", 400))
    figures.add("generate/50/tmpfs / write_once/50/tmpfs",
                ratio(time("generate/50/tmpfs"), time("write_once/50/tmpfs")), "x", 1,
                ("<=", 30))
    figures.add("generate/200/tmpfs / generate/50/tmpfs",
                ratio(time("generate/200/tmpfs"), time("generate/50/tmpfs")), "x", 1, ("<=", 20))
    figures.add("generate/1000/tmpfs / generate/200/tmpfs",
                ratio(time("generate/1000/tmpfs"), time("generate/200/tmpfs")), "x", 1,
                ("<=", 8))
    figures.add("generate/200/disk / write_once/200/disk",
                ratio(time("generate/200/disk"), time("write_once/200/disk")), "x", 1, ("<=", 2))

    figures.add("process/1000", time("process/1000"), "ms", MS, ("<=", 300))
    figures.add("process_write_once/1000", time("process_write_once/1000"), "ms", MS)
    figures.add("process/1000 / process_write_once/1000",
                ratio(time("process/1000"), time("process_write_once/1000")), "x", 1)
    # The peers' generators on the equivalent designs, whole processes in tmpfs.
    figures.add("process/5000", time("process/5000"), "ms", MS)
    for count in (1000, 5000):
        for peer in ("uic", "fluid"):
            if peer == "fluid" and count == 5000:
                continue
            figures.add(f"{peer}/{count}", time(f"{peer}/{count}"), "ms", MS)
            figures.add(f"process/{count} / {peer}/{count}",
                        ratio(time(f"process/{count}"), time(f"{peer}/{count}")), "x", 1,
                        ("<=", 1.0))
    figures.add("process_move_one/1000", time("process_move_one/1000"), "ms", MS)
    figures.add("process_write_changed/1000", time("process_write_changed/1000"), "ms", MS)
    figures.add("process_move_one/1000 / process_write_changed/1000",
                ratio(time("process_move_one/1000"), time("process_write_changed/1000")), "x", 1,
                ("<=", 3))
    figures.add("process_up_to_date/1000", time("process_up_to_date/1000"), "ms", MS)
    figures.add("process_check/1000", time("process_check/1000"), "ms", MS)
    figures.add("process_up_to_date/1000 / process_check/1000",
                ratio(time("process_up_to_date/1000"), time("process_check/1000")), "x", 1,
                ("<=", 1.5))
    figures.add("context switches per component/5000",
                figures.counter("process/5000", "switches_per_component"), "", 1, ("<=", 0.05))

    figures.add("find_string_last/1000", time("find_string_last/1000"), "ns", 1)
    figures.add("find_string_last/1000 / map_lookup/1000",
                ratio(time("find_string_last/1000"), time("map_lookup/1000")), "x", 1, ("<=", 3))
    for kind, limit in (("flatten", 30), ("unflatten", 60)):
        figures.add(f"{kind}/200", time(f"{kind}/200"), "us", US)
        figures.add(f"{kind}/200 / memcpy/200", ratio(time(f"{kind}/200"), time("memcpy/200")),
                    "x", 1, ("<=", limit))

    looper = time("looper_round_trip")
    handoff = time("handoff")
    figures.add("looper_round_trip", looper, "us", US)
    figures.add("handoff", handoff, "us", US)
    # Throughput is the inverse of the time per round trip, or per stream.
    figures.add("looper_round_trip throughput / handoff throughput",
                ratio(handoff, looper), "x", 1, (">=", 0.8))
    figures.add("looper_stream", time("looper_stream"), "us", US)
    figures.add("looper_stream throughput / queue_stream throughput",
                ratio(time("queue_stream"), time("looper_stream")), "x", 1, (">=", 0.3))

    builderDrag = time("builder_drag_move/50")
    pointer = time("builder_pointer_move/50")
    figures.add("builder_drag_move/50", builderDrag, "ms", MS, ("<=", 4))
    figures.add("builder_pointer_move/50", pointer, "ms", MS)
    figures.add("builder_drag_move/50 / builder_pointer_move/50", ratio(builderDrag, pointer), "x", 1)
    pointer200 = time("builder_pointer_move/200")
    figures.add("builder_pointer_move/200", pointer200, "ms", MS)
    for name in ("builder_band_select/200", "builder_group_drag/200"):
        figures.add(name, time(name), "ms", MS, ("<=", 4))
        figures.add(name + " / builder_pointer_move/200", ratio(time(name), pointer200), "x", 1)
    opened = time("builder_open/200")
    empty = time("builder_open/0")
    figures.add("builder_open/200", opened, "ms", MS, ("<=", 300))
    figures.add("builder_open/0", empty, "ms", MS)
    figures.add("builder_open/200 / builder_open/0", ratio(opened, empty), "x", 1)
    full = time("redraw_full/50")
    drag = time("redraw_thumb_drag/50")
    figures.add("redraw_full/50", full, "ms", MS)
    # Under one 60 Hz frame (16.7 ms) with room to spare, and a fraction of the whole window.
    figures.add("redraw_thumb_drag/50", drag, "ms", MS, ("<=", 2))
    figures.add("redraw_thumb_drag/50 / redraw_full/50", ratio(drag, full), "x", 1, ("<=", 0.25))
    # A step of a long list costs what a step of a short one does: only the items in view count.
    longList = time("list_scroll/10000")
    shortList = time("list_scroll/100")
    figures.add("list_scroll/10000", longList, "ms", MS, ("<=", 2))
    figures.add("list_scroll/100", shortList, "ms", MS)
    figures.add("list_scroll/10000 / list_scroll/100", ratio(longList, shortList), "x", 1,
                ("<=", 1.5))

    figures.add("option_store", time("option_store"), "ms", MS, ("<=", 2))
    figures.add("option_store/tmpfs", time("option_store/tmpfs"), "ms", MS, ("<=", 0.3))
    figures.add("insert_memory", figures.counter("insert_memory", "peak_bytes"), "KiB", 1024,
                ("<=", 1024))
    figures.add("insert_memory time", time("insert_memory"), "ms", MS)
    return figures


def line(row):
    median = "missing" if row["median"] is None else f"{row['median']:.3f} {row['unit']}"
    text = f"{row['name']:<52} {median:>14}"
    if row["target"] is not None:
        target = f"{row['target']['operator']} {row['target']['value']:g} {row['unit']}"
        text += f"   target {target:<12} {row['verdict'] or ''}"
    return text.rstrip()


def main(argv):
    summary, reports = argv[1], argv[2:]
    figures = collect(medians(reports))
    for row in figures.rows:
        print(line(row))
    with open(summary, "w") as out:
        json.dump({"figures": figures.rows, "reports": reports}, out, indent=2)
        out.write("\n")
    print(summary)
    return 1 if figures.outside() else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
