#pragma once
#include <string>

namespace platform {
class Component;
}

// What the in-match displays call the two sides: the user's team and the
// opponent while a tournament is on, else "You" and "Bot"; and the sides'
// flags, none outside a tournament.
namespace SideNames {

std::string User(const platform::Component& display);
std::string Bot(const platform::Component& display);
std::string UserFlag(const platform::Component& display);
std::string BotFlag(const platform::Component& display);

} // namespace SideNames
