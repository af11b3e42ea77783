/* Readings of a small weather station and what the program makes of them. */
#ifndef WEATHER_H
#define WEATHER_H

/* One line of the log; parse_reading accepts only a day from 1 up and no negative rain or wind. */
struct reading {
    int day;
    double temperature;
    double rain;
    int wind;
};

struct summary {
    double low;
    double high;
    double mean;
    double rain;
    /* Days with wind of 40 or more. */
    int windy_days;
    /* Days whose rain is exactly 0. */
    int dry_days;
};

int parse_reading(const char *line, struct reading *out);
int load_readings(struct reading *readings, int capacity);
/* Needs a count of at least 1. */
void summarize(const struct reading *readings, int count, struct summary *out);
int longest_dry_spell(const struct reading *readings, int count);
double moving_average(const struct reading *readings, int count, int from, int width);
void print_summary(const struct summary *summary, int count);
void print_chart(const struct reading *readings, int count);
void print_weeks(const struct reading *readings, int count);
int print_alerts(const struct reading *readings, int count);
int beaufort(int wind);
/* Returns the day's own number, not its index, or 0 when no reading differs from the one before. */
int roughest_day(const struct reading *readings, int count);

#endif
