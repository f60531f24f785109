#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

// Breaks a JSON document the way a careless editor or a hostile file would:
// values of the wrong type, keys removed or written twice with another type,
// numbers huge, negative or beyond a double (1e999) or a float, counts that
// would reserve gigabytes, text cut short or not UTF-8, nesting thousands
// deep, arrays of tens of thousands, piles of copies of one object at one
// spot, objects and components switched off, references that name the wrong
// object. Returns the broken text (not always valid JSON).
class JsonMutator {
public:
    explicit JsonMutator(std::uint32_t seed) : random_(seed) {}

    std::string Mutate(const nlohmann::ordered_json& doc);

    // A draw in [0, n).
    std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
    bool OneIn(std::size_t n) { return Below(n) == 0; }
    // Something a field should never hold: a number out of every range, text
    // that is not UTF-8, the wrong kind of value.
    nlohmann::ordered_json OddValue();

private:
    void MutateOnce(nlohmann::ordered_json& doc);
    void Grow(nlohmann::ordered_json& node);
    void Collect(nlohmann::ordered_json& node, std::vector<nlohmann::ordered_json*>& out);
    std::string Finish(std::string text);

    std::mt19937 random_;
    std::vector<std::string> names_;  // object names seen, for wrong references
    bool grown_ = false;              // an array of this mutant was grown already
};
