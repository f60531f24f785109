// TEMPORARY
#include "platform/services/SeededRandom.h"
namespace platform {
SeededRandom::SeededRandom(std::uint32_t seed) : engine_(seed) {}
void SeededRandom::Seed(std::uint32_t seed) { engine_.seed(seed); }
float SeededRandom::Value() { return (engine_() >> 8) / 16777215.0f; }
float SeededRandom::Range(float a, float b) { return a + Value() * (b - a); }
int SeededRandom::Range(int a, int b) { return b <= a ? a : a + int(engine_() % unsigned(b - a)); }
glm::vec3 SeededRandom::InsideUnitSphere() { return {}; }
}
