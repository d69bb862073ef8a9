// What the ratio benchmarks share: timing a call, percentiles, and pairs of
// the measured code and its reference timed in turn.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

template <typename F> double Milliseconds(F&& call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The value below which `share` of the values lie (0: the least, 1: the most).
inline double Percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[size_t(share * double(values.size() - 1) + 0.5)];
}

// Times of the measured code and of its reference, taken in pairs whose
// order alternates, so machine load falls on both alike.
class TPairs {
public:
    // Runs both once; returns the measured code's milliseconds.
    template <typename M, typename R> double Run(M&& measured, R&& reference) {
        double m = 0, r = 0;
        if (MeasuredFirst()) {
            m = Milliseconds(measured);
            r = Milliseconds(reference);
        } else {
            r = Milliseconds(reference);
            m = Milliseconds(measured);
        }
        Add(m, r);
        return m;
    }
    // For pairs timed by the caller: the order the next pair runs in.
    bool MeasuredFirst() const { return !FOdd; }
    // A pair timed by the caller, in the order MeasuredFirst gave.
    void Add(double measured, double reference) {
        FOdd = !FOdd;
        FMeasured.push_back(measured);
        FReference.push_back(reference);
        FRatios.push_back(measured / std::max(reference, 1e-9));
    }
    double Ratio(double share) const { return Percentile(FRatios, share); }
    double Measured(double share) const { return Percentile(FMeasured, share); }
    double Reference(double share) const { return Percentile(FReference, share); }
    bool Empty() const { return FRatios.empty(); }

private:
    bool FOdd = false;
    std::vector<double> FMeasured, FReference, FRatios;
};
