/* Shared record of the small inventory program. */
#pragma once

struct item {
    char name[32];
    int quantity;
    int reorder_level;
    double unit_price;
};

int restock(struct item *items, int count, int batch);
double stock_value(const struct item *items, int count);
void print_report(const struct item *items, int count);
