/*
 * Serves two independent mt19937_64 streams that start from the same fixed seed. One backs the
 * static Random calls; the other only supplies seeds to default-constructed SystemRandom objects,
 * so draws from one don't shift the other.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
std::mt19937_64& defaults() {
    static std::mt19937_64 g(0x5EED);
    return g;
}
// The distribution's upper bound is inclusive, hence the minus one. An empty range returns min
// without consuming a draw.
int UniformInt(std::mt19937_64& g, int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(g);
}
}  // namespace

std::mt19937_64& Random::engine() {
    static std::mt19937_64 g(0x5EED);
    return g;
}

void Random::InitState(std::uint64_t seed) { engine().seed(seed); }
int Random::Range(int min, int maxExclusive) { return UniformInt(engine(), min, maxExclusive); }
float Random::Range(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * value();
}
// Divides an integer from 0 to 2^24 inclusive by 2^24: both ends are reachable and each quotient
// is exact in a float.
float Random::value() {
    return static_cast<float>(std::uniform_int_distribution<std::uint32_t>(0, 1u << 24)(engine())) /
           static_cast<float>(1u << 24);
}

SystemRandom::SystemRandom() : gen_(defaults()()) {}
void SystemRandom::SeedDefaults(std::uint64_t seed) { defaults().seed(seed); }
int SystemRandom::Next(int maxExclusive) { return UniformInt(gen_, 0, maxExclusive); }
int SystemRandom::Next(int min, int maxExclusive) { return UniformInt(gen_, min, maxExclusive); }
double SystemRandom::NextDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

}  // namespace engine
