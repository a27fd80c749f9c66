#pragma once

namespace QVGameplay
{

// The templates of the gameplay library's pop-ups, registered by resource path, as the framework's
// own are. The game registers them with its boot scene.
class GameplayTemplates
{
public:
    GameplayTemplates() = delete;

    // Registers every gameplay template with the current application, which must exist;
    // registering again replaces them. Main thread only.
    static void Register();
};

}
