/*
 * Computes the distance between two points and the area of a polygon; main prints both for a
 * square.
 */
#include <cmath>
#include <cstdio>

namespace geometry {

struct Point {
    double x;
    double y;
};

double Distance(Point from, Point to)
{
    double dx;
    double dy;
    double squared;

    dx = to.x - from.x;
    dy = to.y - from.y;
    squared = dx * dx + dy * dy;
    return std::sqrt(squared);
}

// Area of a polygon by the shoelace formula.
double PolygonArea(const Point* corners, int count)
{
    int i;
    int next;
    double twice;
    double term;

    twice = 0.0;
    next = 0;
    for (i = 0; i < count; ++i) {
        // The remainder joins the last corner back to the first.
        next = (i + 1) % count;
        term = corners[i].x * corners[next].y - corners[next].x * corners[i].y;
        twice += term;
    }
    // The sum is negative for clockwise corners, hence fabs. The square in main gives 0 + 4 + 4 +
    // 0 = 8, so 4.0.
    return std::fabs(twice) / 2.0;
}

}  // namespace geometry

int main()
{
    geometry::Point square[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    int corners;
    double side;
    double area;

    corners = 4;
    side = geometry::Distance(square[0], square[1]);
    area = geometry::PolygonArea(square, corners);
    std::printf("side %.1f, area %.1f\n", side, area);
    return 0;
}
