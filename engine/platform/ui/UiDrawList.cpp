#include "platform/ui/UiDrawList.h"

#include "platform/core/Scene.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformRegistry.h"

namespace tw {
namespace {

struct Root {
  RectTransform* rect;
  Canvas* canvas;
  bool world;
  int order;
  uint64_t created;
};

template <class T>
T* EnabledComponent(const GameObject& o) {
  T* c = o.GetComponent<T>();
  return c && c->Enabled() ? c : nullptr;
}

// Whether the element and everything hanging from it are shown at all.
bool Shown(const GameObject& o) { return o.ActiveSelf() && !o.DestroyRequested(); }

UiDrawItem ItemOf(RectTransform& rect, Canvas* canvas, bool world) {
  const GameObject& o = rect.gameObject();
  UiDrawItem item;
  item.rect = &rect;
  item.image = EnabledComponent<Image>(o);
  item.label = EnabledComponent<Label>(o);
  item.button = EnabledComponent<Button>(o);
  if (ParticleEffect* p = EnabledComponent<ParticleEffect>(o); p && p->interfaceSpace) item.particles = p;
  item.canvas = canvas;
  item.worldSpace = world;
  return item;
}

void Visit(RectTransform& rect, Canvas* canvas, bool world, std::vector<UiDrawItem>& out) {
  GameObject& o = rect.gameObject();
  if (!Shown(o)) return;
  if (rect.Enabled()) out.push_back(ItemOf(rect, canvas, world));
  for (Transform* child : o.transform().Children()) {
    if (auto* r = child->gameObject().GetComponent<RectTransform>()) Visit(*r, canvas, world, out);
  }
}

// The drawing order backwards: the children last to first, each with what hangs from it, then
// the element itself.
bool VisitFromTop(RectTransform& rect, Canvas* canvas, bool world, UiItemStop stop, const void* context,
                  UiDrawItem& found) {
  GameObject& o = rect.gameObject();
  if (!Shown(o)) return false;
  const auto& children = o.transform().Children();
  for (size_t i = children.size(); i-- > 0;) {
    auto* r = children[i]->gameObject().GetComponent<RectTransform>();
    if (r && VisitFromTop(*r, canvas, world, stop, context, found)) return true;
  }
  if (!rect.Enabled()) return false;
  found = ItemOf(rect, canvas, world);
  return stop(found, context);
}

// The interface's roots in drawing order, into a buffer kept for the next call.
const std::vector<Root>& RootsInOrder(const Scene& scene) {
  static thread_local std::vector<Root> roots = [] {
    std::vector<Root> v;
    v.reserve(128);
    return v;
  }();
  roots.clear();
  auto* registry = scene.FindSystem<RectTransformRegistry>();
  if (!registry) return roots;
  for (RectTransform* rect : registry->Roots()) {
    const GameObject& object = rect->gameObject();
    if (object.DestroyRequested() || !object.ActiveInHierarchy()) continue;
    if (object.GetComponent<RectTransform>() != rect) continue;  // one on its way out
    Canvas* canvas = object.GetComponent<Canvas>();
    roots.push_back({rect, canvas, rect->IsWorldSpaceRoot(), canvas ? canvas->sortingOrder : 0, object.CreationOrder()});
  }
  // Insertion sort, as they come nearly in order already, and it needs no buffer. World-space
  // roots first (under the screen's), then by sorting order, then the order they were made in.
  auto before = [](const Root& a, const Root& b) {
    if (a.world != b.world) return a.world;
    if (a.order != b.order) return a.order < b.order;
    return a.created < b.created;
  };
  for (size_t i = 1; i < roots.size(); ++i) {
    Root r = roots[i];
    size_t j = i;
    while (j > 0 && before(r, roots[j - 1])) {
      roots[j] = roots[j - 1];
      --j;
    }
    roots[j] = r;
  }
  return roots;
}

}  // namespace

void CollectUiDrawList(const Scene& scene, std::vector<UiDrawItem>& out) {
  out.clear();
  for (const Root& r : RootsInOrder(scene)) Visit(*r.rect, r.canvas, r.world, out);
}

bool FindUiItemFromTop(const Scene& scene, UiItemStop stop, const void* context, UiDrawItem& found) {
  const auto& roots = RootsInOrder(scene);
  for (size_t i = roots.size(); i-- > 0;)
    if (VisitFromTop(*roots[i].rect, roots[i].canvas, roots[i].world, stop, context, found)) return true;
  return false;
}

}  // namespace tw
