/*
 * Flattens the object trees of screen-space canvases into arrays of masks, targets and batches,
 * then tests points against those arrays without walking the trees again. Build empties the
 * arrays, walks each root depth first with inherited state handed down by copy, and ranks the
 * batches last. Targets name their mask and batch by index, so the vectors may grow during the
 * walk, and the indices hold until the next Clear. Both queries run Hits on the targets and turn
 * what passes into results through MakeHit. Ranks stay 0 until the sort at the end of Build, so
 * front-to-back order exists only after it has run.
 */
#include "platform/ui/UiRaycaster.h"

#include <algorithm>
#include <numeric>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectangleTransform.h"

namespace Platform {

namespace {

// The inverse of the transform's local matrix, built from its parts (inverse scale, inverse
// rotation, inverse translation) rather than by inverting a matrix: walks of hundreds of objects
// spent a fifth of their time in general 4 x 4 inversions. False when a scale is zero, as nothing
// below such an object can be hit.
bool LocalInverse(const Transform& transform, glm::mat4& out)
{
    const glm::vec3 scale = transform.LocalScale();
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) {
        return false;
    }
    const glm::vec3 inverseScale = 1.0f / scale;
    const glm::quat rotation = transform.LocalRotation();
    const glm::vec3 position = transform.LocalPosition();
    // Without a rotation the inverse is a diagonal plus a translation of -position / scale. With
    // position 10 and scale 2, the parent point 14 becomes 14 x 0.5 - 5 = 2.
    if (rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        out = glm::mat4(1.0f);
        out[0][0] = inverseScale.x;
        out[1][1] = inverseScale.y;
        out[2][2] = inverseScale.z;
        out[3] = glm::vec4(-position * inverseScale, 1.0f);
        return true;
    }
    // GLM multiplies each step on the right, so a point is first moved by -position, then rotated
    // back, then unscaled. The conjugate equals the inverse only for a unit quaternion.
    out = glm::scale(glm::mat4(1.0f), inverseScale);
    out *= glm::mat4_cast(glm::conjugate(rotation));
    out = glm::translate(out, -position);
    return true;
}

// The point is placed at world z = 0 and the local z is dropped, so an offset along z makes no
// difference to an element that is not tilted out of the screen plane.
glm::vec2 ToLocal(const glm::mat4& worldToLocal, glm::vec2 point)
{
    return glm::vec2(worldToLocal * glm::vec4(point, 0.0f, 1.0f));
}

}

void UiRaycaster::Clear()
{
    m_masks.clear();
    m_targets.clear();
    m_batches.clear();
    m_depth = 0;
}

// The returned index is also the creation order, which Build uses to break ties. The rank is a
// placeholder until then.
int32_t UiRaycaster::AddBatch(Canvas& canvas)
{
    m_batches.push_back(Batch{canvas.SortingLayerValue(), canvas.SortingOrder(), 0});
    return static_cast<int32_t>(m_batches.size()) - 1;
}

void UiRaycaster::Build(const std::vector<Canvas*>& rootCanvases)
{
    Clear();
    for (Canvas* canvas : rootCanvases) {
        if (canvas == nullptr || !canvas->IsActiveAndEnabled() ||
            canvas->RenderMode() == CanvasRenderMode::WorldSpace) {
            continue;
        }
        canvas->UpdateRootPose();
        SceneObject& object = canvas->Owner();
        WalkState state;
        state.isRoot = true;
        state.batch = AddBatch(*canvas);
        // The walk starts at the canvas itself, so what the objects above it contribute has to be
        // fetched here. A canvas without a parent keeps the identity matrix and open raycasts.
        if (const SceneObject* parent = object.Parent()) {
            state.parentWorldToLocal = parent->GetTransform().WorldToLocalMatrix();
            state.blocksRaycasts = CanvasGroup::AllowsRaycasts(*parent);
        }
        Walk(object, state);
    }

    // Batches were made in walk order, which is the tie-break; a stable sort by key gives the ranks.
    std::vector<int32_t> order(m_batches.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int32_t a, int32_t b) {
        const Batch& left = m_batches[a];
        const Batch& right = m_batches[b];
        return left.layerValue != right.layerValue ? left.layerValue < right.layerValue : left.order < right.order;
    });
    // Inverts the sorted list from "which batch is at this place" to "which place has this batch".
    // Orders 5, 1, 5 in one layer sort to batches 1, 0, 2, so batch 0 gets rank 1, batch 1 rank 0
    // and batch 2 rank 2.
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        m_batches[order[rank]].rank = static_cast<int32_t>(rank);
    }
}

// Records one object, then recurses into its active children, so m_depth rises parent before child
// and sibling after sibling. All components are scanned before anything is recorded, since a mask
// or group may sit after a graphic on the same object. Changes go into `child`, never into
// `state`, so siblings do not affect each other.
void UiRaycaster::Walk(SceneObject& object, const WalkState& state)
{
    RectangleTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    bool hasMask = false;
    bool blocks = state.blocksRaycasts;
    bool ignoredParents = false;
    // Objects rarely carry more than a couple of graphics; more than fit here are still found below.
    constexpr std::size_t KEPT_GRAPHICS = 4;
    Graphic* graphics[KEPT_GRAPHICS];
    std::size_t graphicCount = 0;
    const std::size_t componentCount = object.ComponentCount();
    for (std::size_t i = 0; i < componentCount; ++i) {
        UiBehaviour* ui = UiBehaviour::Cast(object.ComponentAt(i));
        if (ui == nullptr) {
            continue;
        }
        switch (ui->Kind()) {
        case UiKind::Graphic:
            if (ui->IsActiveAndEnabled() && static_cast<Graphic*>(ui)->RaycastTarget()) {
                if (graphicCount < KEPT_GRAPHICS) {
                    graphics[graphicCount] = static_cast<Graphic*>(ui);
                }
                ++graphicCount;
            }
            break;
        case UiKind::RectangleTransform:
            rect = static_cast<RectangleTransform*>(ui);
            break;
        case UiKind::Canvas:
            canvas = static_cast<Canvas*>(ui);
            break;
        case UiKind::CanvasGroup:
            if (ui->IsActiveAndEnabled()) {
                const auto* group = static_cast<CanvasGroup*>(ui);
                // The first group that ignores its parents replaces the value gathered so far;
                // groups after it can only narrow it. Inherited false, then an ignoring group with
                // true, then a group with false gives false, true, false.
                if (group->IgnoreParentGroups() && !ignoredParents) {
                    ignoredParents = true;
                    blocks = group->BlocksRaycasts();
                } else {
                    blocks = blocks && group->BlocksRaycasts();
                }
            }
            break;
        case UiKind::RectMask:
            hasMask = hasMask || ui->IsActiveAndEnabled();
            break;
        default:
            break;
        }
    }

    WalkState child = state;
    child.isRoot = false;
    child.blocksRaycasts = blocks;
    // A disabled nested canvas ends the walk for its whole subtree. One that overrides sorting
    // opens a batch for the objects below it; otherwise they stay in the inherited batch.
    if (!state.isRoot && canvas != nullptr) {
        if (!canvas->IsEnabled()) {
            return;
        }
        if (canvas->OverrideSorting()) {
            child.batch = AddBatch(*canvas);
        }
    }

    Rect own;
    if (rect != nullptr) {
        if (!state.isRoot) {
            // Has to precede LocalInverse, which reads the transform, so that the matrix is built
            // from the updated placement.
            rect->Sync(state.parentRect);
        }
        const glm::vec2 size = rect->SizeIn(state.isRoot ? nullptr : state.parentRect);
        // The pivot is the origin of the local space. A size of 100 x 40 with pivot (0.5, 0) gives
        // a rectangle starting at (-50, 0).
        own = Rect{-rect->Pivot().x * size.x, -rect->Pivot().y * size.y, size.x, size.y};
    }
    glm::mat4 localInverse;
    if (!LocalInverse(object.GetTransform(), localInverse)) {
        return;
    }
    const glm::mat4 worldToLocal = localInverse * state.parentWorldToLocal;
    child.parentWorldToLocal = worldToLocal;
    // Points at a local of this call, which outlives the recursion below but must not be kept
    // beyond it. Children of an object without a rectangle transform get null.
    child.parentRect = rect != nullptr ? &own : nullptr;

    if (rect != nullptr && (hasMask || (blocks && graphicCount > 0))) {
        // The mask is recorded even when raycasts are blocked here, because a group further down
        // may ignore its parents and open them again. Its link to the inherited mask forms the
        // chain that Hits follows.
        if (hasMask) {
            m_masks.push_back(Mask{worldToLocal, own, state.mask});
            child.mask = static_cast<int32_t>(m_masks.size()) - 1;
        }
        if (blocks && graphicCount > 0) {
            if (graphicCount <= KEPT_GRAPHICS) {
                for (std::size_t i = 0; i < graphicCount; ++i) {
                    m_targets.push_back(Target{graphics[i], worldToLocal, own, child.mask, state.batch, m_depth++});
                }
            } else {
                // The array holds only the first four graphics although the count went on, so the
                // components are scanned again. The test must match the one in the first scan, or
                // the two paths would record different targets.
                for (std::size_t i = 0; i < componentCount; ++i) {
                    UiBehaviour* ui = UiBehaviour::Cast(object.ComponentAt(i));
                    if (ui != nullptr && ui->Kind() == UiKind::Graphic && ui->IsActiveAndEnabled() &&
                        static_cast<Graphic*>(ui)->RaycastTarget()) {
                        m_targets.push_back(
                            Target{static_cast<Graphic*>(ui), worldToLocal, own, child.mask, state.batch, m_depth++});
                    }
                }
            }
        }
    }

    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject* next = object.Child(i);
        if (next != nullptr && next->IsActiveInHierarchy()) {
            Walk(*next, child);
        }
    }
}

// Tests the target's own rectangle first, then its masks from the innermost outwards, and asks the
// graphic last, with the point in the graphic's local space. A mask's parent was recorded before
// it, so the indices fall until -1 ends the loop.
bool UiRaycaster::Hits(const Target& target, glm::vec2 screenPoint) const
{
    const glm::vec2 local = ToLocal(target.worldToLocal, screenPoint);
    if (!target.rect.Contains(local)) {
        return false;
    }
    for (int32_t index = target.mask; index >= 0; index = m_masks[index].parent) {
        const Mask& mask = m_masks[index];
        if (!mask.rect.Contains(ToLocal(mask.worldToLocal, screenPoint))) {
            return false;
        }
    }
    return target.graphic->IsRaycastLocationValid(local);
}

// Reads the owner through the graphic, so the graphics of the snapshot must still exist when a
// query runs.
UiRaycastHit UiRaycaster::MakeHit(const Target& target, glm::vec2 screenPoint) const
{
    const Batch& batch = m_batches[target.batch];
    return UiRaycastHit{target.graphic, &target.graphic->Owner(), batch.layerValue, batch.order, target.depth,
                        screenPoint};
}

void UiRaycaster::RaycastAll(glm::vec2 screenPoint, std::vector<UiRaycastHit>& out) const
{
    out.clear();
    std::vector<const Target*> hits;
    for (const Target& target : m_targets) {
        if (Hits(target, screenPoint)) {
            hits.push_back(&target);
        }
    }
    // Ranks differ between batches and depths between targets, so no two hits compare equal and an
    // unstable sort still gives one fixed order.
    std::sort(hits.begin(), hits.end(), [this](const Target* a, const Target* b) {
        const int32_t rankA = m_batches[a->batch].rank;
        const int32_t rankB = m_batches[b->batch].rank;
        return rankA != rankB ? rankA > rankB : a->depth > b->depth;
    });
    out.reserve(hits.size());
    for (const Target* target : hits) {
        out.push_back(MakeHit(*target, screenPoint));
    }
}

std::optional<UiRaycastHit> UiRaycaster::Raycast(glm::vec2 screenPoint) const
{
    // Walk back from the end: within a batch later targets are in front, so the first hit of the
    // highest-ranked batch seen wins; a full pass is still needed because batches interleave.
    const Target* best = nullptr;
    // Below the lowest rank, 0, so the first target that is hit is accepted.
    int32_t bestRank = -1;
    for (auto it = m_targets.rbegin(); it != m_targets.rend(); ++it) {
        const int32_t rank = m_batches[it->batch].rank;
        // An equal rank is skipped too, as the remaining targets of that batch lie behind the hit
        // already found. This also spares the costlier Hits call.
        if (rank <= bestRank) {
            continue;
        }
        if (Hits(*it, screenPoint)) {
            best = &*it;
            bestRank = rank;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return MakeHit(*best, screenPoint);
}

}
