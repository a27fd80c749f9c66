#pragma once

namespace Platform {

// Engine-style static switch for the pointer cursor of the current application (shown by default);
// it makes the input service when needed. Main thread only.
class Cursor {
public:
    static void SetVisible(bool visible);
    static bool IsVisible();
};

}
