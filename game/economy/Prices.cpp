/*
 * Works out the price of a continue by stepping a Fibonacci-style sum forward from 20 and 30.
 */
#include "economy/Prices.hpp"

#include <limits>

int64_t Prices::classicContinue(int n) {
    if (n <= 0) return 0;
    if (n == 1) return 20;
    int64_t before = 20, price = 30;
    for (int i = 3; i <= n; ++i) {
        // Tested by subtraction, since the sum itself could overflow.
        if (price > std::numeric_limits<int64_t>::max() - before) return std::numeric_limits<int64_t>::max();
        int64_t next = before + price;
        before = price;
        price = next;
    }
    return price;
}
