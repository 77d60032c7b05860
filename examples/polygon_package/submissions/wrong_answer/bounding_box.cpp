// Wrong: answers the polygon's bounding box, which is the rectangle only
// when the polygon is one.
#include <algorithm>
#include <climits>
#include <cstdio>

int main() {
    long long n = 0;
    if (std::scanf("%lld", &n) != 1) return 0;
    long long x_low = LLONG_MAX, y_low = LLONG_MAX, x_high = LLONG_MIN, y_high = LLONG_MIN;
    for (long long i = 0; i < n; ++i) {
        long long x = 0, y = 0;
        if (std::scanf("%lld %lld", &x, &y) != 2) return 0;
        x_low = std::min(x_low, x);
        y_low = std::min(y_low, y);
        x_high = std::max(x_high, x);
        y_high = std::max(y_high, y);
    }
    std::printf("YES\n%lld %lld %lld %lld\n", x_low, y_low, x_high, y_high);
}
