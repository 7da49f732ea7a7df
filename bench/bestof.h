#pragma once
// What the query benchmarks share: the best time of repeated runs.
#include <QElapsedTimer>
#include <functional>

namespace brevano::bench {

// The fastest of at least seven runs of `run` and at least half a second in
// all, in milliseconds, so that a query of a millisecond is not judged on a
// single scheduling hiccup; rows: what the last run returned.
inline double bestOf(const std::function<int()> &run, int *rows)
{
    qint64 fastest = -1;
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < 7 || total.elapsed() < 500; ++i) {
        QElapsedTimer t;
        t.start();
        *rows = run();
        const qint64 ns = t.nsecsElapsed();
        if (fastest < 0 || ns < fastest)
            fastest = ns;
    }
    return fastest / 1e6;
}

} // namespace brevano::bench
