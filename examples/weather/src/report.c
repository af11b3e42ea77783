#include <stdio.h>

#include "weather.h"

/* The summary as a few lines of text. */
void print_summary(const struct summary *summary, int count)
{
    int wet;
    int calm;
    double span;
    double share;
    double per_day;

    wet = count - summary->dry_days;
    calm = count - summary->windy_days;
    span = summary->high - summary->low;
    share = 100.0 * wet / count;
    per_day = summary->rain / count;
    printf("days: %d (%d wet, %d calm)\n", count, wet, calm);
    printf("temperature: %.1f to %.1f, mean %.1f, span %.1f\n", summary->low, summary->high,
           summary->mean, span);
    printf("rain: %.1f mm, %.1f mm a day, %.0f%% of days wet\n", summary->rain, per_day, share);
}

/* One bar a day: its temperature as a row of '#', its rain as a row of '~'. */
void print_chart(const struct reading *readings, int count)
{
    int i;
    int j;
    int bars;
    int drops;
    int scale;

    scale = 2;
    for (i = 0; i < count; i++) {
        bars = (int)(readings[i].temperature / scale);
        drops = (int)readings[i].rain;
        printf("%3d ", readings[i].day);
        for (j = 0; j < bars; j++)
            putchar('#');
        putchar(' ');
        for (j = 0; j < drops; j++)
            putchar('~');
        putchar('\n');
    }
}

/* The days of each week side by side: its temperatures and its total rain. */
void print_weeks(const struct reading *readings, int count)
{
    int i;
    int day;
    int week;
    int weeks;
    int width;
    double rain;
    double warmest;

    weeks = (count + 6) / 7;
    width = 7;
    for (week = 0; week < weeks; week++) {
        rain = 0;
        warmest = readings[week * width].temperature;
        printf("week %d:", week + 1);
        for (i = 0; i < width && week * width + i < count; i++) {
            day = week * width + i;
            printf(" %5.1f", readings[day].temperature);
            rain += readings[day].rain;
            if (readings[day].temperature > warmest)
                warmest = readings[day].temperature;
        }
        printf("  rain %.1f, warmest %.1f\n", rain, warmest);
    }
}
