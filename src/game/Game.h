#pragma once
#include <memory>
#include "game/Match.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

// The scene's controller of one level; holds the match being played.
class Game : public platform::Component {
public:
    static Game* Instance() { return instance_.Get(); }
    // The match being played or last played; none until one is installed.
    Match* ActiveMatch() const { return activeMatch_.get(); }

    static void Describe(platform::TypeBuilder<Game>&) {}

protected:
    void OnCreate() override;
    void InitializeMatch(std::unique_ptr<Match> match);

private:
    static inline platform::Ref<Game> instance_;
    std::unique_ptr<Match> activeMatch_;
};
