#pragma once
// Sums and prices over saved counts and wallets. At the end of the int range they stay there
// rather than wrap to the opposite sign, which would then be saved.
#include <algorithm>
#include <climits>

// `value` held within the int range.
constexpr int SaturatedInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

constexpr int SaturatingAdd(int a, int b) {
    return SaturatedInt(static_cast<long long>(a) + b);
}

// `first + step * count`, as a price growing by `step` with every one owned.
constexpr int SaturatingPrice(int first, int step, int count) {
    return SaturatedInt(static_cast<long long>(first) + static_cast<long long>(step) * count);
}

constexpr int SaturatingMul(int a, int b) {
    return SaturatedInt(static_cast<long long>(a) * b);
}
