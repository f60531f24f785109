#pragma once
#include <string>

namespace platform {
class Component;
}

// What the in-match displays call the two sides: the user's team and the
// opponent while a tournament is on, else "You" and "Bot".
namespace SideNames {

std::string User(const platform::Component& display);
std::string Bot(const platform::Component& display);

} // namespace SideNames
