/*
 * Works out figures from an array of readings in order, without printing or keeping state between
 * calls.
 */
#include "weather.h"

/* Lowest, highest and mean temperature, total rain and the windy and dry days. */
void summarize(const struct reading *readings, int count, struct summary *out)
{
    int i;
    int windy;
    int dry;
    double low;
    double high;
    double sum;
    double rain;

    /* Starting from the first reading, not from 0, keeps the high right when all temperatures are
       below zero. It needs at least one reading, as does the division for the mean. */
    low = readings[0].temperature;
    high = readings[0].temperature;
    sum = 0;
    rain = 0;
    windy = 0;
    dry = 0;
    for (i = 0; i < count; i++) {
        if (readings[i].temperature < low)
            low = readings[i].temperature;
        if (readings[i].temperature > high)
            high = readings[i].temperature;
        sum += readings[i].temperature;
        rain += readings[i].rain;
        if (readings[i].wind >= 40)
            windy++;
        if (readings[i].rain == 0)
            dry++;
    }
    out->low = low;
    out->high = high;
    out->mean = sum / count;
    out->rain = rain;
    out->windy_days = windy;
    out->dry_days = dry;
}

/* The most days in a row without rain. */
int longest_dry_spell(const struct reading *readings, int count)
{
    int i;
    int run;
    int best;
    int start;
    int best_start;

    run = 0;
    best = 0;
    start = 0;
    best_start = 0;
    for (i = 0; i < count; i++) {
        if (readings[i].rain > 0) {
            /* Any rain ends the run, while best keeps the longest so far: rain of 0, 0, 3, 0 gives
               2. */
            run = 0;
            start = i + 1;
            continue;
        }
        run++;
        if (run > best) {
            best = run;
            best_start = start;
        }
    }
    return best_start >= 0 ? best : 0;
}

/* The mean temperature of width readings from index from, fewer at the end. */
double moving_average(const struct reading *readings, int count, int from, int width)
{
    int i;
    int end;
    int taken;
    double sum;

    sum = 0;
    taken = 0;
    end = from + width;
    /* With count 10, from 7 and width 7, the end drops from 14 to 10 and three readings are
       averaged. */
    if (end > count)
        end = count;
    for (i = from; i < end; i++) {
        sum += readings[i].temperature;
        taken++;
    }
    /* When from is at or past count nothing is taken, and 0 is returned instead of a division by
       zero. */
    return taken > 0 ? sum / taken : 0;
}
