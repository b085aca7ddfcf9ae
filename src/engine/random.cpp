/*
 * Both draws share one generator, so an extra call to either shifts the later results of both.
 */
#include "engine/random.h"

#include <random>

namespace engine {

static std::mt19937_64& generator() {
    static std::mt19937_64 g(1);
    return g;
}

void seedRandom(uint64_t seed) { generator().seed(seed); }

int randomInt(int lo, int hi) {
    // An inverted range returns lo without advancing the generator.
    if (hi < lo) return lo;
    std::uniform_int_distribution<int> d(lo, hi);
    return d(generator());
}

double random01() {
    std::uniform_real_distribution<double> d(0.0, 1.0);
    return d(generator());
}

}  // namespace engine
