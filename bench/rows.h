// The rows of the speed table. Each sets one of our operations against a yardstick that is timed in the same
// run, so that the table says the same on a fast machine and on a slow one.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace tarvesk::bench {

// `run` sets up what it needs and then loops over the state. Timings of one name are taken only once.
struct Timing {
    std::string name;
    std::function<void(benchmark::State&)> run;
};

template<typename Operation>
void repeat(benchmark::State& state, Operation operation)
{
    for ([[maybe_unused]] auto iteration : state) {
        operation();
        benchmark::ClobberMemory();
    }
}

struct Row {
    Timing ours;
    Timing yardstick;
    double target; // The highest ratio of the two times that counts as met.
};

// A static object of this class adds its rows to the table.
struct Rows {
    Rows(std::initializer_list<Row> rows);
};

}
