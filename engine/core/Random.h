#pragma once
// The engine's seedable generator (class-wide, like the engine's Random) and the platform's
// default-seeded generator (an instance type). Under a run seed both are deterministic.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // Integer in [min, maxExclusive); returns min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Float in [min, max] inclusive.
    static float Range(float min, float max);
    static float value();  // [0, 1]

private:
    static std::mt19937_64& engine();
};

class SystemRandom {
public:
    SystemRandom();  // seeded from the run seed's sequence of default seeds
    explicit SystemRandom(std::uint64_t seed) : gen_(seed) {}
    int Next(int maxExclusive);
    int Next(int min, int maxExclusive);
    double NextDouble();

    // The seed stream that default-constructed generators draw from.
    static void SeedDefaults(std::uint64_t seed);

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
