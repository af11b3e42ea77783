#include <stdio.h>

#include "weather.h"

/* Reads "day temperature rain wind" from one line; returns 1 when all four
   fields are there and make sense. */
int parse_reading(const char *line, struct reading *out)
{
    int day;
    int wind;
    int fields;
    double temperature;
    double rain;

    fields = sscanf(line, "%d %lf %lf %d", &day, &temperature, &rain, &wind);
    if (fields != 4 || day < 1 || rain < 0 || wind < 0)
        return 0;
    out->day = day;
    out->temperature = temperature;
    out->rain = rain;
    out->wind = wind;
    return 1;
}

/* Reads lines from standard input until it ends or the array is full; lines
   that do not parse are counted and skipped. */
int load_readings(struct reading *readings, int capacity)
{
    char line[256];
    int count;
    int skipped;
    int lines;
    int ok;
    struct reading next;

    count = 0;
    skipped = 0;
    lines = 0;
    while (count < capacity && fgets(line, sizeof line, stdin) != NULL) {
        lines++;
        ok = parse_reading(line, &next);
        if (!ok) {
            skipped++;
            continue;
        }
        readings[count++] = next;
    }
    if (skipped > 0)
        fprintf(stderr, "skipped %d of %d lines\n", skipped, lines);
    return count;
}
