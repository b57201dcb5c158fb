#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneInstance.h"

namespace tw {

class GameObject;
class NPCController;
class Transform;

// Which drowning swimmers are near to or far from the lifeguard, for the interface conditions.
class DrowingAgentsObserver : public Component,
                              public SceneInstance<DrowingAgentsObserver, InstancePolicy::FoundOnFirstUse> {
 public:
  float _farDist = 50;
  // The lifebuoy booster's cast radius (its default until the booster provides its own).
  float _nearDist = 20;
  Ref<GameObject> player;  // found by the tag "Player" when not set

  // The manager's drowning swimmers within (near) or beyond (far) a distance of the lifeguard,
  // filtered while it is walked, so it reflects the list and positions of that moment. Reads
  // false (and yields nothing) when there is no population manager.
  class AgentsView {
   public:
    class Iterator {
     public:
      Iterator(const AgentsView* view, size_t index) : view_(view), index_(index) { Skip(); }
      NPCController* operator*() const;
      Iterator& operator++() {
        ++index_;
        Skip();
        return *this;
      }
      bool operator==(const Iterator& o) const { return index_ == o.index_ || (AtEnd() && o.AtEnd()); }

     private:
      bool AtEnd() const;
      void Skip();
      const AgentsView* view_;
      size_t index_;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, static_cast<size_t>(-1)}; }
    explicit operator bool() const { return list_ != nullptr; }

   private:
    friend class DrowingAgentsObserver;
    bool Accepts(NPCController* npc) const;
    const std::vector<Ref<NPCController>>* list_ = nullptr;
    const Transform* player_ = nullptr;
    float distance_ = 0;
    bool near_ = true;
  };

  AgentsView NearAgents();
  AgentsView FarAgents();

  void Start() override;

 private:
  AgentsView View(bool near, float distance);
};

}  // namespace tw
