#include <stdio.h>

#include "weather.h"

#define MAX_READINGS 366

/* The highest wind speed of the log. */
static int strongest_wind(const struct reading *readings, int count)
{
    int i;
    int top;

    top = 0;
    for (i = 0; i < count; i++)
        if (readings[i].wind > top)
            top = readings[i].wind;
    return top;
}

/* Reads a station's log from standard input and prints its summary, the
   longest dry spell, a weekly trend and a chart. */
int main(void)
{
    static struct reading readings[MAX_READINGS];
    struct summary summary;
    int count;
    int spell;
    int week;
    int weeks;
    double first;
    double last;

    count = load_readings(readings, MAX_READINGS);
    if (count == 0) {
        fprintf(stderr, "no readings\n");
        return 1;
    }
    summarize(readings, count, &summary);
    print_summary(&summary, count);
    spell = longest_dry_spell(readings, count);
    printf("longest dry spell: %d days\n", spell);
    weeks = (count + 6) / 7;
    first = moving_average(readings, count, 0, 7);
    last = moving_average(readings, count, (weeks - 1) * 7, 7);
    for (week = 0; week < weeks; week++)
        printf("week %d: %.1f\n", week + 1, moving_average(readings, count, week * 7, 7));
    printf("trend: %+.1f\n", last - first);
    printf("roughest day: %d\n", roughest_day(readings, count));
    printf("strongest wind: force %d\n", beaufort(strongest_wind(readings, count)));
    print_alerts(readings, count);
    print_weeks(readings, count);
    print_chart(readings, count);
    return 0;
}
