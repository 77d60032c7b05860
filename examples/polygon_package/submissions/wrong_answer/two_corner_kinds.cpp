// Wrong: cuts the square at the convex corners turning from +x to +y and
// from -x to -y only, forgetting the other two kinds.
#include <algorithm>
#include <cstdio>
#include <vector>

int main() {
    long long n = 0;
    if (std::scanf("%lld", &n) != 1) return 0;
    std::vector<long long> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
    for (long long i = 0; i < n; ++i)
        if (std::scanf("%lld %lld", &x[i], &y[i]) != 2) return 0;
    long long x_low = -2147483647, y_low = -2147483647, x_high = 2147483647, y_high = 2147483647;
    for (long long i = 0; i < n; ++i) {
        const long long p = (i + n - 1) % n, q = i, r = (i + 1) % n;
        if (y[p] == y[q] && y[r] > y[q] && x[p] < x[q]) {
            y_low = std::max(y_low, y[q]);
            x_high = std::min(x_high, x[q]);
        } else if (y[p] == y[q] && y[r] < y[q] && x[p] > x[q]) {
            x_low = std::max(x_low, x[q]);
            y_high = std::min(y_high, y[q]);
        }
    }
    if (x_low <= x_high && y_low <= y_high) std::printf("YES\n%lld %lld %lld %lld\n", x_low, y_low, x_high, y_high);
    else std::puts("NO");
}
