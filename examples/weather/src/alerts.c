#include <stdio.h>

#include "weather.h"

/* Warns of frost, storms and heavy rain, one line a day that needs it;
   returns how many lines were printed. */
int print_alerts(const struct reading *readings, int count)
{
    int i;
    int frost;
    int storm;
    int flood;
    int printed;
    double cold;
    double wet;

    cold = 3.0;
    wet = 5.0;
    printed = 0;
    for (i = 0; i < count; i++) {
        frost = readings[i].temperature <= cold;
        storm = readings[i].wind >= 50;
        flood = readings[i].rain >= wet;
        if (!frost && !storm && !flood)
            continue;
        printf("day %d:%s%s%s\n", readings[i].day, frost ? " frost" : "", storm ? " storm" : "",
               flood ? " heavy rain" : "");
        printed++;
    }
    return printed;
}

/* The wind's force on the Beaufort scale, from its speed in km/h. */
int beaufort(int wind)
{
    int force;
    int limit;
    int step;
    int bound;
    int grow;
    int steps;

    force = 0;
    limit = 1;
    step = 4;
    grow = 1;
    steps = 12;
    bound = limit;
    while (force < steps && wind >= bound) {
        force++;
        bound += step;
        step += grow;
    }
    return force;
}

/* The day whose weather changed most from the day before. */
int roughest_day(const struct reading *readings, int count)
{
    int i;
    int best;
    int gust;
    double change;
    double most;
    double swing;
    double shower;

    best = 0;
    most = 0;
    for (i = 1; i < count; i++) {
        swing = readings[i].temperature - readings[i - 1].temperature;
        if (swing < 0)
            swing = -swing;
        shower = readings[i].rain - readings[i - 1].rain;
        if (shower < 0)
            shower = -shower;
        gust = readings[i].wind - readings[i - 1].wind;
        if (gust < 0)
            gust = -gust;
        change = swing + shower + gust / 10.0;
        if (change > most) {
            most = change;
            best = readings[i].day;
        }
    }
    return best;
}
