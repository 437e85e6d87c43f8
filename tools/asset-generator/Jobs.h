#pragma once

#include <functional>
#include <string>
#include <vector>

// Jobs that share nothing, each returning the line it prints.
using Job = std::function<std::string()>;

// Runs the jobs on as many threads as the machine has cores and returns their lines in the
// jobs' order, so the output and the files are those of one job after the other. The first
// job (in that order) that threw has its exception thrown here, once every job has ended.
std::vector<std::string> runJobs(const std::vector<Job>& jobs);
