#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"
#include "platform/math/Vec.h"
#include "platform/physics/GroundHeightfield.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/detail/Geometry.h"

namespace tw {

class Collider;
class GameObject;
class GroundHeightfield;
class Rigidbody;
class Scene;

// The scene's physics: every enabled collider and body, a uniform grid over x/z to find
// neighbours cheaply, the trigger contacts and the queries behind Physics::*.
//
// Each physics step (after every component's FixedUpdate):
//   1. bodies fall and move by their velocity;
//   2. every collider takes its pose from its Transform (and moves in the grid);
//   3. bodies are lifted out of the ground heightfield;
//   4. the overlap pass finds every touching pair in which at least one collider is a trigger
//      (colliders of one object, or of one body, never pair), compares it with the last step and
//      collects enter / stay / exit;
//   5. only then are the contacts delivered, in a fixed order (by registration order of the pair),
//      to every awoken component (disabled ones too) of both objects while they are active, and
//      of each collider's body object when that is another object. Game code never runs inside
//      steps 1-4.
// A collider that is disabled, deactivated or destroyed while touching ends its contacts at that
// moment, while it is still whole: the other side gets OnTriggerExit right away; the leaving side
// too when only its collider was disabled (an object being deactivated or destroyed hears nothing
// more). Objects waiting to be destroyed get no contacts at all. A pair whose enter was never
// delivered ends silently.
//
// Queries see colliders as of the last step, brought up to date once per frame phase (the first
// query after a step, or in a new frame); SyncTransforms forces it. A sync rebuilds only the
// shapes of colliders whose Transform (or an ancestor's) or own fields changed since they were
// last built.
// Triggers are included in queries. Nothing is allocated per step once the grid has warmed up.
class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  // The current scene's world, or null when nothing has used physics yet.
  static PhysicsWorld* Find();

  Vec3 gravity{0, -9.81f, 0};

  float CellSize() const { return cellSize_; }
  // Rebuilds the grid with a new cell size (world units, default 4).
  void SetCellSize(float size);

  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit* hit = nullptr);
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, int layerMask,
                  RaycastHit* hit = nullptr);
  int OverlapSphere(Vec3 center, float radius, int layerMask, std::vector<Collider*>& out);
  void SyncTransforms();

  int ColliderCount() const { return liveProxies_; }
  int ContactCount() const;

  void FixedStep(float dt) override;

 private:
  friend class Collider;
  friend class Rigidbody;
  using WorldShape = physics_detail::WorldShape;
  using Aabb = physics_detail::Aabb;

  struct Proxy {
    Collider* collider = nullptr;  // null when the slot is free
    GroundHeightfield* heightfield = nullptr;
    GroundHeightfield::Sampler sampler;  // heightfields: taken at the step's sync, used only inside it
    uint64_t id = 0;
    WorldShape shape;
    Aabb box;
    physics_detail::ShapeParams params;  // what the shape was built from, with
    uint64_t builtAt = 0;                // the transform change count at that moment
    int cx0 = 0, cz0 = 0, cx1 = -1, cz1 = -1;
    bool built = false;
    bool inGrid = false;
    bool oversized = false;
    uint32_t stamp = 0;
  };
  struct Contact {
    uint64_t lo = 0, hi = 0;  // registration ids, lo < hi
    Ref<Collider> a, b;       // a has id lo
    bool enteredA = false, enteredB = false;
    bool live = true;
  };
  struct Candidate {
    uint64_t lo, hi;
    Collider* a;
    Collider* b;
  };
  enum class Phase : uint8_t { Enter, Stay, Exit };
  struct PendingEvent {
    Phase phase;
    uint32_t index;  // into contacts_ (enter, stay) or exits_ (exit)
  };
  struct SyncStamp {
    int64_t frame = -1;
    double fixedTime = -1;
    bool inFixedStep = false;
    bool operator==(const SyncStamp&) const = default;
  };

  void Register(Collider& c);
  void Unregister(Collider& c, bool deliverExits);
  void RegisterBody(Rigidbody& b);
  void UnregisterBody(Rigidbody& b);

  static Rigidbody* FindBody(const Collider& c);
  void RefreshAttachments();
  void IntegrateBodies(float dt);
  void SyncAll();
  // Rebuilds the proxy's shape when its collider moved or changed since the last build.
  void SyncProxy(uint32_t index);
  void ResolveGround();
  void FindContacts();
  void Deliver();
  void EnsureSynced();
  SyncStamp CurrentStamp() const;

  void InsertInGrid(uint32_t index);
  void RemoveFromGrid(uint32_t index);
  std::vector<uint32_t>* CellAt(int cx, int cz);
  std::vector<uint32_t>& CellFor(int cx, int cz);
  void PrepareCells(const Aabb& area);
  static constexpr int64_t kMaxPreparedCells = 65536;
  static constexpr size_t kPreparedCellCapacity = 32;
  static uint64_t CellKey(int cx, int cz) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cz);
  }
  int CellCoord(float v) const;
  uint32_t NextStamp();
  template <class F>
  void ForEachInBox(const Aabb& box, F&& f);
  static bool HeightfieldTouches(const GroundHeightfield::Sampler& hf, const WorldShape& s);
  static bool CastHeightfield(const GroundHeightfield& hf, Vec3 o, Vec3 d, float maxDistance, float radius,
                              physics_detail::CastResult& out);
  bool Cast(Vec3 origin, float radius, Vec3 direction, float maxDistance, int layerMask, RaycastHit* hit);
  bool LayerIn(const Collider& c, int mask) const;

  void EndContactsOf(Collider& leaving, uint64_t id);
  void SendToSide(Collider& self, Collider& other, Phase phase, const Contact* liveCheck);
  void SendToObject(GameObject& object, Collider& other, Phase phase, const Contact* liveCheck);

  Scene& scene_;
  float cellSize_ = 4.0f;
  std::vector<Proxy> proxies_;
  std::vector<uint32_t> freeProxies_;
  std::vector<uint32_t> oversized_;
  std::vector<uint32_t> heightfields_;
  // The cells over the first ground prepared sit in one array, found by index; any other cell
  // (elsewhere, or over more ground) in the map.
  struct DenseCells {
    int x0 = 0, z0 = 0, countX = 0, countZ = 0;
    std::vector<std::vector<uint32_t>> cells;
    std::vector<uint32_t>* At(int cx, int cz) {
      const unsigned dx = static_cast<unsigned>(cx - x0), dz = static_cast<unsigned>(cz - z0);
      if (dx >= static_cast<unsigned>(countX) || dz >= static_cast<unsigned>(countZ)) return nullptr;
      return &cells[static_cast<size_t>(dz) * static_cast<size_t>(countX) + dx];
    }
  };
  DenseCells dense_;
  std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
  int gridMinX_ = 0, gridMinZ_ = 0, gridMaxX_ = -1, gridMaxZ_ = -1;
  std::vector<Rigidbody*> bodies_;
  int liveProxies_ = 0;
  uint64_t nextId_ = 0;
  uint32_t stamp_ = 0;
  bool attachmentsDirty_ = false;
  SyncStamp synced_;
  uint64_t syncedChanges_ = 0;  // Transform::ChangeCount() at the end of the last full sync

  std::vector<Contact> contacts_;
  std::vector<Contact> nextContacts_;
  std::vector<Contact> exits_;
  std::vector<Candidate> candidates_;
  std::vector<PendingEvent> events_;
  std::vector<uint32_t> scratch_;
};

}  // namespace tw
