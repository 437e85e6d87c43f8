/*
 * Worker threads and the calling thread draw job numbers from one shared atomic counter until it
 * passes the end. Each number is drawn once and owns its slot in both vectors, so the slots need
 * no lock.
 */
#include "Jobs.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>

std::vector<std::string> runJobs(const std::vector<Job>& jobs) {
    std::vector<std::string> lines(jobs.size());
    std::vector<std::exception_ptr> errors(jobs.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t job = next++; job < jobs.size(); job = next++) {
            try {
                lines[job] = jobs[job]();
            } catch (...) {
                errors[job] = std::current_exception();
            }
        }
    };
    const std::size_t threadCount =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, jobs.size());
    {
        // Leaving this block joins the threads, so both vectors are complete before they are read
        // below.
        std::vector<std::jthread> threads;
        for (std::size_t i = 1; i < threadCount; ++i) {
            threads.emplace_back(work);
        }
        work();
    }
    for (const std::exception_ptr& error : errors) {
        if (error) {
            std::rethrow_exception(error);
        }
    }
    return lines;
}
