#!/usr/bin/env python3
# Values of the particle hash for the arguments that effect_particles_test
# checks, worked out here apart from the engine's code:
#   python3 tests/game/particle_random_values.py
M = (1 << 64) - 1


def particle_random(seed, index, cycle, channel):
    x = (index * 0x9E3779B97F4A7C15) & M
    x ^= ((seed << 32) & M) ^ ((cycle << 20) & M) ^ ((channel << 8) & M)
    x ^= x >> 30
    x = (x * 0xBF58476D1CE4E5B9) & M
    x ^= x >> 27
    x = (x * 0x94D049BB133111EB) & M
    return x >> 40


for arguments in [(1, 0, 0, 0), (1, 1, 0, 0), (1, 5, 1003, 2), (12345, 17, 1000, 3),
                  (0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF), (1, 595097, 0, 0)]:
    print(arguments, particle_random(*arguments))
