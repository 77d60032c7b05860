// Wrong: draws the vertices on a circle in cycle order and every edge
// straight, but gives each edge's middle point a third of the way along its
// chord, pushed aside: not halfway between the ends, so the arc through it
// is not the edge's.
#include <cmath>
#include <cstdio>
#include <vector>

int main() {
    int n = 0, m = 0;
    if (std::scanf("%d %d", &n, &m) != 2) return 0;
    std::vector<int> a(m), b(m), place(n + 1);
    for (int k = 0; k < m; ++k) std::scanf("%d %d", &a[k], &b[k]);
    for (int i = 0; i < n; ++i) {
        int v = 0;
        std::scanf("%d", &v);
        place[v] = i;
    }
    std::vector<double> x(n + 1), y(n + 1);
    for (int v = 1; v <= n; ++v) {
        const double angle = 2 * M_PI * place[v] / n;
        x[v] = 1000 * std::cos(angle);
        y[v] = 1000 * std::sin(angle);
    }
    std::puts("YES");
    for (int v = 1; v <= n; ++v) std::printf("%.17g %.17g\n", x[v], y[v]);
    for (int k = 0; k < m; ++k) {
        const double dx = x[b[k]] - x[a[k]], dy = y[b[k]] - y[a[k]];
        std::printf("%.17g %.17g\n", x[a[k]] + dx / 3 - dy / 10, y[a[k]] + dy / 3 + dx / 10);
    }
}
