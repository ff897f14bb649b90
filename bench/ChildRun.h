#pragma once
// A program run to its end as a child of the benchmark, its output thrown
// away, with what the kernel accounts to it.
#include <string>
#include <vector>

struct ChildRun {
    bool ok = false;  // it started and exited with status 0
    double wallSeconds = 0;
    double cpuSeconds = 0;  // user and system
    double peakMiB = 0;     // its peak resident set
};

// argv[0] is the program's path.
ChildRun RunChild(const std::vector<std::string>& argv);
