#pragma once

#include "platform/ui/Graphic.h"

namespace Platform {

// A graphic that draws nothing and still takes touches over its rectangle: its mesh is always
// empty, and it never marks its vertices or material for rebuilding, so it costs no drawing.
// Main thread only.
class TouchTarget : public Graphic {
public:
    TouchTarget() { ClearDirtyMarks(); }

    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}

protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect) const override { mesh.Clear(); }
};

}
