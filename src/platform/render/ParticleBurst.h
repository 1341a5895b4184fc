#pragma once
// A number of particles a ParticleSystem emits at once, `time` seconds into each cycle.
template <class T>
class TypeBuilder;

struct ParticleBurst {
    float time = 0;
    int count = 10;
    static void Reflect(TypeBuilder<ParticleBurst>& t);
};
