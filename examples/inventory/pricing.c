#include "inventory.h"

/* Value of the stock at unit prices, with a bulk discount on large lots. */
double stock_value(const struct item *items, int count)
{
    int i;
    double sum;
    double lot;
    double discount;
    double threshold;
    double rate;

    sum = 0.0;
    rate = 0.05;
    threshold = 1000.0;
    for (i = 0; i < count; i++) {
        lot = items[i].quantity * items[i].unit_price;
        discount = lot > threshold ? lot * rate : 0.0;
        sum += lot - discount;
    }
    return sum;
}

/* Price with tax, rounded to whole cents. */
double gross_price(double net, double tax_rate)
{
    long cents;
    double gross;
    double factor;

    factor = 1.0;
    gross = net;
    factor += tax_rate;
    gross *= factor;
    cents = (long)(gross * 100.0 + 0.5);
    return cents / 100.0;
}
