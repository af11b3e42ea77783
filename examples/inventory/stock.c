#include "inventory.h"

/* Brings every item below its reorder level back up by whole batches and
   returns how many units were ordered. */
int restock(struct item *items, int count, int batch)
{
    int i;
    int ordered;
    int missing;
    int batches;
    long total;

    ordered = 0;
    missing = 0;
    total = 0;
    for (i = 0; i < count; i++) {
        if (items[i].quantity >= items[i].reorder_level)
            continue;
        missing = items[i].reorder_level - items[i].quantity;
        batches = (missing + batch - 1) / batch;
        items[i].quantity += batches * batch;
        ordered += batches * batch;
    }
    total = ordered;
    return (int)total;
}

/* How many items have run out completely. */
int count_empty(const struct item *items, int count)
{
    int i;
    int empty;
    int seen;

    empty = 0;
    seen = 0;
    for (i = 0; i < count; i++) {
        if (items[i].quantity == 0)
            empty++;
        seen++;
    }
    return seen == count ? empty : -1;
}
