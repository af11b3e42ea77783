/*
 * Prints a table of items with totals; main restocks first, so the table shows the quantities
 * after the order.
 */
#include <stdio.h>

#include "inventory.h"

/* One line per item, then a total. */
void print_report(const struct item *items, int count)
{
    int i;
    int units;
    int lines;
    double value;
    const char *title;

    title = "Inventory";
    units = 0;
    lines = 0;
    value = 0.0;
    printf("%s\n", title);
    for (i = 0; i < count; i++) {
        printf("%-32s %6d %10.2f\n", items[i].name, items[i].quantity, items[i].unit_price);
        units += items[i].quantity;
        lines++;
    }
    value = stock_value(items, count);
    printf("%d lines, %d units, value %.2f\n", lines, units, value);
}

int main(void)
{
    struct item items[3] = {
        {"bolt M6", 120, 200, 0.08},
        {"washer 6mm", 900, 500, 0.02},
        {"hinge", 4, 10, 2.50},
    };
    int ordered;
    int count;

    count = 3;
    /* In batches of 50 the bolts lack 80 and get 100, the washers need none, and the hinges lack 6
       and get 50: 150 ordered. */
    ordered = restock(items, count, 50);
    print_report(items, count);
    printf("ordered %d units\n", ordered);
    return 0;
}
