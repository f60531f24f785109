#pragma once

namespace platform {
class Component;
}
class Match;

// The match an in-match display listens to: the one the scene's game has
// installed at this moment.
namespace MatchDisplay {

// None when there is no game or no match yet.
Match* Current();
// The same, and when there is none it logs which display was shown too early.
Match* Required(const platform::Component& display);

} // namespace MatchDisplay
