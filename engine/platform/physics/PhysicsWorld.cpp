/*
 * Caches every registered collider as a world-space shape in a slot of proxies_ and sorts the
 * slots into x/z cells, which serve both the trigger pass of a step and the casts and overlaps.
 * Heightfields stay outside the cells and are tested from their own list. Code that reads the
 * cached shapes needs a sync first: FixedStep runs one itself, the queries go through
 * EnsureSynced. FindContacts only records changes in contacts_, exits_ and events_; Deliver then
 * calls the components, whose handlers may unregister colliders, so contacts are marked dead there
 * instead of being erased.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/GroundHeightfield.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"

namespace tw {

using physics_detail::Aabb;
using physics_detail::BuildWorldShape;
using physics_detail::CastResult;
using physics_detail::kInfinity;
using physics_detail::WorldShape;

namespace {
// A collider spanning more cells than this is kept in a short list tested against everything.
constexpr int64_t kMaxCellsPerProxy = 64;
}  // namespace

// Reserves room for the lists up front so that a typical scene does not reallocate them during
// play; larger scenes still grow them.
PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {
  proxies_.reserve(1024);
  cells_.reserve(4096);
  contacts_.reserve(256);
  nextContacts_.reserve(256);
  exits_.reserve(64);
  candidates_.reserve(256);
  events_.reserve(256);
  scratch_.reserve(256);
  bodies_.reserve(64);
}

// Clears the back pointers, so that no collider or body is left pointing at a world that is gone.
PhysicsWorld::~PhysicsWorld() {
  for (auto& p : proxies_)
    if (p.collider) p.collider->world_ = nullptr;
  for (auto* b : bodies_) b->world_ = nullptr;
}

PhysicsWorld* PhysicsWorld::Find() {
  if (!Engine::HasCurrent()) return nullptr;
  return Engine::Current().scene().FindSystem<PhysicsWorld>();
}

// ---------------------------------------------------------------------------------------------
// Membership

void PhysicsWorld::Register(Collider& c) {
  // A collider that already belongs to a world is left alone, so it can never hold two slots.
  if (c.world_) return;
  uint32_t index;
  if (!freeProxies_.empty()) {
    index = freeProxies_.back();
    freeProxies_.pop_back();
  } else {
    index = static_cast<uint32_t>(proxies_.size());
    proxies_.emplace_back();
  }
  Proxy& p = proxies_[index];
  // The reset matters for a reused slot: it clears built and inGrid, so SyncProxy below is sure to
  // build the shape and insert it, and sets stamp to 0, which NextStamp never returns.
  p = Proxy{};
  p.collider = &c;
  // Slots are reused but ids are not. Contacts are keyed by id, so an old contact cannot be
  // mistaken for one of the slot's next owner, and a smaller id means registered earlier.
  p.id = ++nextId_;
  c.world_ = this;
  c.proxy_ = index;
  c.registrationId_ = p.id;
  c.attachedBody_.Reset(FindBody(c));
  ++liveProxies_;
  // A heightfield goes into heightfields_ and never into the grid; its box only decides which
  // cells are made ahead of time.
  if (c.Shape() == ColliderShape::Heightfield) {
    p.heightfield = static_cast<GroundHeightfield*>(&c);
    p.shape = BuildWorldShape(c);
    p.box = p.shape.Bounds();
    heightfields_.push_back(index);
    PrepareCells(p.box);
  } else {
    SyncProxy(index);
  }
}

void PhysicsWorld::PrepareCells(const Aabb& area) {
  // Everything that moves does so over the ground, so the cells over it are made up front:
  // a walker entering a cell for the first time then allocates nothing mid-game.
  const int x0 = CellCoord(area.min.x), x1 = CellCoord(area.max.x);
  const int z0 = CellCoord(area.min.z), z1 = CellCoord(area.max.z);
  // Counted in 64 bits because coordinates reach 10 million either way and the product would
  // overflow an int. With 4-unit cells, ground from 0 to 100 on both axes covers cells 0 to 25, so
  // 26 * 26 = 676 cells. Above kMaxPreparedCells nothing is prepared and cells appear on demand.
  const int64_t count = (static_cast<int64_t>(x1) - x0 + 1) * (static_cast<int64_t>(z1) - z0 + 1);
  if (count <= 0 || count > kMaxPreparedCells) return;
  if (dense_.cells.empty()) {
    dense_.x0 = x0;
    dense_.z0 = z0;
    dense_.countX = x1 - x0 + 1;
    dense_.countZ = z1 - z0 + 1;
    dense_.cells.resize(static_cast<size_t>(count));
    for (auto& cell : dense_.cells) cell.reserve(kPreparedCellCapacity);
    return;
  }
  cells_.reserve(cells_.size() + static_cast<size_t>(count));
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) CellFor(x, z).reserve(kPreparedCellCapacity);
}

// Frees the slot before any exit is delivered, so handlers run against a world that no longer
// holds the collider. The id is copied first because resetting the proxy erases it.
void PhysicsWorld::Unregister(Collider& c, bool deliverExits) {
  if (c.world_ != this) return;
  const uint32_t index = c.proxy_;
  Proxy& p = proxies_[index];
  const uint64_t id = p.id;
  if (p.heightfield) {
    std::erase(heightfields_, index);
  } else {
    RemoveFromGrid(index);
  }
  p = Proxy{};
  freeProxies_.push_back(index);
  --liveProxies_;
  c.world_ = nullptr;
  if (deliverExits) {
    EndContactsOf(c, id);
  } else {
    // Without delivery the contacts are only marked dead; the next FindContacts drops them and no
    // component hears of it.
    for (auto& k : contacts_)
      if (k.lo == id || k.hi == id) k.live = false;
  }
  // Cleared last, because SendToSide still needs the leaving collider's body to deliver the exits
  // above.
  c.attachedBody_.Reset();
}

void PhysicsWorld::RegisterBody(Rigidbody& b) {
  if (b.world_) return;
  b.world_ = this;
  bodies_.push_back(&b);
  // Colliders already registered may now belong to this body. Finding out means walking the
  // parents of every collider, so it is put off to the next step or query, and many changes cost
  // one pass.
  attachmentsDirty_ = true;
}

void PhysicsWorld::UnregisterBody(Rigidbody& b) {
  if (b.world_ != this) return;
  b.world_ = nullptr;
  std::erase(bodies_, &b);
  attachmentsDirty_ = true;
}

// Returns the nearest active body, starting at the collider's own object and going up through its
// parents. A disabled body is skipped and the search goes on above it.
Rigidbody* PhysicsWorld::FindBody(const Collider& c) {
  for (const Transform* t = &c.transform(); t; t = t->Parent()) {
    for (auto& comp : t->gameObject().Components()) {
      auto* body = dynamic_cast<Rigidbody*>(comp.get());
      if (body && body->IsActiveAndEnabled()) return body;
    }
  }
  return nullptr;
}

void PhysicsWorld::RefreshAttachments() {
  attachmentsDirty_ = false;
  for (auto& p : proxies_)
    if (p.collider) p.collider->attachedBody_.Reset(FindBody(*p.collider));
}

int PhysicsWorld::ContactCount() const {
  int n = 0;
  // Contacts ended since the last step stay in the list with live false, so its size would count
  // too many.
  for (auto& k : contacts_) n += k.live;
  return n;
}

// ---------------------------------------------------------------------------------------------
// Grid

int PhysicsWorld::CellCoord(float v) const {
  // Floor, not a plain cast, so that cells keep equal width across zero: with 4-unit cells, -0.5
  // falls in cell -1, while truncation would put it in cell 0 together with +0.5.
  float f = std::floor(v / cellSize_);
  // Far-away or broken positions (NaN) end up in the outermost cells instead of overflowing.
  if (!(f > -1e7f)) f = -1e7f;
  // Both tests are negated so that NaN, which fails every comparison, is caught; the one above
  // turns it into the lowest cell before the cast to int.
  if (!(f < 1e7f)) f = 1e7f;
  return static_cast<int>(f);
}

// Looks a cell up without creating it, so reading empty space does not grow the map. CellFor
// creates missing cells; both must ask dense_ first so that they agree on where a cell lives.
std::vector<uint32_t>* PhysicsWorld::CellAt(int cx, int cz) {
  if (auto* cell = dense_.At(cx, cz)) return cell;
  auto it = cells_.find(CellKey(cx, cz));
  return it == cells_.end() ? nullptr : &it->second;
}

std::vector<uint32_t>& PhysicsWorld::CellFor(int cx, int cz) {
  if (auto* cell = dense_.At(cx, cz)) return *cell;
  return cells_[CellKey(cx, cz)];
}

void PhysicsWorld::InsertInGrid(uint32_t index) {
  Proxy& p = proxies_[index];
  // The cell range is stored because RemoveFromGrid must later visit exactly these cells, when the
  // box may already have changed.
  p.cx0 = CellCoord(p.box.min.x);
  p.cz0 = CellCoord(p.box.min.z);
  p.cx1 = CellCoord(p.box.max.x);
  p.cz1 = CellCoord(p.box.max.z);
  p.inGrid = true;
  const int64_t count = (static_cast<int64_t>(p.cx1) - p.cx0 + 1) * (static_cast<int64_t>(p.cz1) - p.cz0 + 1);
  // With 4-unit cells, a box from 0 to 28 on both axes covers 8 * 8 = 64 cells and still goes into
  // the grid; one from 0 to 32 covers 81 and goes into oversized_. A proxy is in the cells or in
  // that list, never in both.
  if (count > kMaxCellsPerProxy) {
    p.oversized = true;
    oversized_.push_back(index);
    return;
  }
  p.oversized = false;
  for (int x = p.cx0; x <= p.cx1; ++x)
    for (int z = p.cz0; z <= p.cz1; ++z) CellFor(x, z).push_back(index);
  // A maximum below the minimum means nothing has been inserted yet. The range only grows until
  // SetCellSize resets it, so it may be wider than what is occupied now; Cast uses it to clip
  // rays, for which too wide is harmless.
  if (gridMaxX_ < gridMinX_) {
    gridMinX_ = p.cx0;
    gridMaxX_ = p.cx1;
    gridMinZ_ = p.cz0;
    gridMaxZ_ = p.cz1;
  } else {
    gridMinX_ = std::min(gridMinX_, p.cx0);
    gridMaxX_ = std::max(gridMaxX_, p.cx1);
    gridMinZ_ = std::min(gridMinZ_, p.cz0);
    gridMaxZ_ = std::max(gridMaxZ_, p.cz1);
  }
}

void PhysicsWorld::RemoveFromGrid(uint32_t index) {
  Proxy& p = proxies_[index];
  if (!p.inGrid) return;
  p.inGrid = false;
  if (p.oversized) {
    std::erase(oversized_, index);
    p.oversized = false;
    return;
  }
  // Uses the stored range and not the box: SyncProxy has already replaced the box when it calls
  // this.
  for (int x = p.cx0; x <= p.cx1; ++x)
    for (int z = p.cz0; z <= p.cz1; ++z) {
      auto* cell = CellAt(x, z);
      if (!cell) continue;
      auto it = std::find(cell->begin(), cell->end(), index);
      // The last entry fills the gap, so a cell keeps no order; results that need one are ordered
      // by id.
      if (it != cell->end()) {
        *it = cell->back();
        cell->pop_back();
      }
    }
}

void PhysicsWorld::SetCellSize(float size) {
  // Written as a negation so that NaN is refused along with zero and negative sizes.
  if (!(size > 0)) {
    LogError("PhysicsWorld: cell size {} is not above 0; keeping {}", size, cellSize_);
    return;
  }
  // Must run before cellSize_ changes: the stored ranges are in old cells, and inserting again
  // without removal would list large proxies twice in oversized_.
  for (uint32_t i = 0; i < proxies_.size(); ++i)
    if (proxies_[i].collider && !proxies_[i].heightfield) RemoveFromGrid(i);
  cells_.clear();
  dense_ = DenseCells{};
  gridMinX_ = gridMinZ_ = 0;
  gridMaxX_ = gridMaxZ_ = -1;
  cellSize_ = size;
  // The ground's cells are made before the colliders go back in, so that CellFor finds the dense
  // array ready and places them there.
  for (uint32_t h : heightfields_) PrepareCells(proxies_[h].box);
  for (uint32_t i = 0; i < proxies_.size(); ++i)
    if (proxies_[i].collider && !proxies_[i].heightfield) InsertInGrid(i);
}

// Hands out a fresh mark for one walk over the cells: a proxy whose stamp equals it has been
// visited. When the counter wraps to 0 all marks are cleared and counting restarts at 1, since an
// old mark could otherwise match a new walk.
uint32_t PhysicsWorld::NextStamp() {
  if (++stamp_ == 0) {
    for (auto& p : proxies_) p.stamp = 0;
    stamp_ = 1;
  }
  return stamp_;
}

template <class F>
void PhysicsWorld::ForEachInBox(const Aabb& box, F&& f) {
  const int x0 = CellCoord(box.min.x), x1 = CellCoord(box.max.x);
  const int z0 = CellCoord(box.min.z), z1 = CellCoord(box.max.z);
  const int64_t count = (static_cast<int64_t>(x1) - x0 + 1) * (static_cast<int64_t>(z1) - z0 + 1);
  if (count > std::max<int64_t>(kMaxCellsPerProxy, liveProxies_)) {
    // Cheaper to look at everyone than at that many cells.
    for (uint32_t i = 0; i < proxies_.size(); ++i)
      if (proxies_[i].collider && !proxies_[i].heightfield) f(i);
    return;
  }
  const uint32_t stamp = NextStamp();
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) {
      auto* cell = CellAt(x, z);
      if (!cell) continue;
      for (uint32_t i : *cell) {
        // A collider spanning several cells is listed in each of them; the stamp lets only the
        // first one through.
        if (proxies_[i].stamp == stamp) continue;
        proxies_[i].stamp = stamp;
        f(i);
      }
    }
  // No stamp is needed here, as oversized proxies are never in a cell.
  for (uint32_t i : oversized_) f(i);
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::SyncProxy(uint32_t index) {
  Proxy& p = proxies_[index];
  const physics_detail::ShapeParams params = physics_detail::ParamsOf(*p.collider);
  // When no transform at all changed since the last sync, only the collider's own fields can have.
  const bool anyMoved = Transform::ChangeCount() != syncedChanges_;
  if (p.built && params == p.params && (!anyMoved || !p.collider->transform().ChangedSince(p.builtAt))) return;
  p.built = true;
  p.params = params;
  // Kept per proxy, because a collider registered between two syncs is built at a later count than
  // the others.
  p.builtAt = Transform::ChangeCount();
  p.shape = BuildWorldShape(*p.collider);
  p.box = p.shape.Bounds();
  if (p.inGrid) {
    const bool same = CellCoord(p.box.min.x) == p.cx0 && CellCoord(p.box.max.x) == p.cx1 &&
                      CellCoord(p.box.min.z) == p.cz0 && CellCoord(p.box.max.z) == p.cz1;
    // Moving within the same cells changes only the shape and box, so small movements leave the
    // cell lists untouched.
    if (same) return;
    RemoveFromGrid(index);
  }
  InsertInGrid(index);
}

void PhysicsWorld::SyncAll() {
  // Starts each body at "no solid collider, infinitely high" so that the loop below can take the
  // minimum over its solid colliders. ResolveGround relies on both values.
  for (auto* b : bodies_) {
    b->hasSolid_ = false;
    b->lowestY_ = kInfinity;
  }
  for (uint32_t i = 0; i < proxies_.size(); ++i) {
    Proxy& p = proxies_[i];
    if (!p.collider) continue;
    if (p.heightfield) {
      p.shape = BuildWorldShape(*p.collider);
      p.box = p.shape.Bounds();
      p.sampler = p.heightfield->MakeSampler();
      continue;
    }
    SyncProxy(i);
    Rigidbody* body = p.collider->attachedBody_.Get();
    // Triggers do not hold a body up, so they do not count towards its lowest point.
    if (body && !p.collider->isTrigger) {
      body->hasSolid_ = true;
      body->lowestY_ = std::min(body->lowestY_, proxies_[i].shape.MinY());
    }
  }
  syncedChanges_ = Transform::ChangeCount();
}

void PhysicsWorld::SyncTransforms() {
  if (attachmentsDirty_) RefreshAttachments();
  SyncAll();
  synced_ = CurrentStamp();
}

// Names the current phase by frame, fixed time and whether a fixed step is running. Without an
// engine it returns the default with frame -1, which EnsureSynced never accepts as up to date.
PhysicsWorld::SyncStamp PhysicsWorld::CurrentStamp() const {
  if (!Engine::HasCurrent()) return {};
  const Time& t = Engine::Current().time();
  return {t.FrameCount(), t.FixedTime(), t.InFixedStep()};
}

void PhysicsWorld::EnsureSynced() {
  // Checked ahead of the stamp, so that a body switched on or off is noticed even when the poses
  // count as current.
  if (attachmentsDirty_) RefreshAttachments();
  SyncStamp now = CurrentStamp();
  if (now.frame >= 0 && now == synced_) return;
  SyncAll();
  synced_ = now;
}

void PhysicsWorld::IntegrateBodies(float dt) {
  for (auto* b : bodies_) {
    // moved_ marks bodies lifted by ResolveGround in this step. It is cleared for kinematic bodies
    // too, or an old lift could be added to their shapes again.
    b->moved_ = false;
    if (b->isKinematic) continue;
    // Velocity changes before position, so the new speed already counts: from rest with dt 0.02
    // and the default gravity, a body reaches -0.1962 and falls 0.003924 in the first step.
    if (b->useGravity) b->velocity += gravity * dt;
    // Dividing by 1 + drag * dt keeps the factor between 0 and 1 however large the drag is, so it
    // never reverses the motion: drag 100 with dt 0.02 gives a third.
    if (b->drag > 0) b->velocity *= 1.0f / (1.0f + b->drag * dt);
    if (b->velocity.SqrMagnitude() > 0) b->transform().Translate(b->velocity * dt);
  }
}

// Needs the lowest points and samplers that SyncAll has just taken. Ground height is read under
// the body's own position only, and where several heightfields overlap the highest one counts.
void PhysicsWorld::ResolveGround() {
  bool anyLifted = false;
  for (auto* b : bodies_) {
    b->grounded_ = false;
    if (b->isKinematic || heightfields_.empty()) continue;
    Vec3 pos = b->transform().Position();
    float ground = -kInfinity;
    for (uint32_t h : heightfields_) {
      const GroundHeightfield::Sampler& hf = proxies_[h].sampler;
      if (hf.Contains(pos.x, pos.z)) ground = std::max(ground, hf.Height(pos.x, pos.z));
    }
    // Still minus infinity means that no ground lies under the body: it falls freely and is not
    // grounded.
    if (ground == -kInfinity) continue;
    // A body without solid colliders stands on its own position instead.
    const float bottom = b->hasSolid_ ? b->lowestY_ : pos.y;
    if (bottom < ground) {
      // With ground at 2.0 and the lowest point at 1.7 the body rises by 0.3. Its downward speed
      // is dropped, while upward speed is kept.
      const float lift = ground - bottom;
      b->transform().SetPosition({pos.x, pos.y + lift, pos.z});
      b->lift_ = lift;
      b->moved_ = true;
      anyLifted = true;
      if (b->velocity.y < 0) b->velocity.y = 0;
      b->grounded_ = true;
    } else {
      // A body resting within a thousandth of a unit above the ground counts as grounded unless it
      // is moving up, as at the start of a jump.
      b->grounded_ = bottom - ground <= 1e-3f && b->velocity.y <= 0;
    }
  }
  if (!anyLifted) return;
  // The grid is flat (x/z), so a lift only shifts the cached shapes.
  for (auto& p : proxies_) {
    if (!p.collider || p.heightfield) continue;
    Rigidbody* body = p.collider->attachedBody_.Get();
    // Shapes and boxes get the same lift as the body, so FindContacts sees the corrected pose
    // without a second sync.
    if (!body || !body->moved_) continue;
    const float lift = body->lift_;
    p.shape.a.y += lift;
    p.shape.b.y += lift;
    p.shape.center.y += lift;
    p.box.min.y += lift;
    p.box.max.y += lift;
  }
}

// Compares a few sample points with the height straight below them. A round shape is sampled at
// both ends and the middle, each lowered by the radius; a box at its eight corners and then at its
// centre, lowered by half its world height, which catches a bump between the corners. A point
// outside the field never touches.
bool PhysicsWorld::HeightfieldTouches(const GroundHeightfield::Sampler& hf, const WorldShape& s) {
  auto below = [&hf](Vec3 p, float r) { return hf.Contains(p.x, p.z) && p.y - r <= hf.Height(p.x, p.z); };
  if (s.kind == WorldShape::Kind::Round) {
    return below(s.a, s.radius) || below(s.b, s.radius) || below((s.a + s.b) * 0.5f, s.radius);
  }
  for (int sx = -1; sx <= 1; sx += 2)
    for (int sy = -1; sy <= 1; sy += 2)
      for (int sz = -1; sz <= 1; sz += 2) {
        Vec3 corner =
            s.center + s.axis[0] * (s.half.x * sx) + s.axis[1] * (s.half.y * sy) + s.axis[2] * (s.half.z * sz);
        if (below(corner, 0)) return true;
      }
  return below(s.center, s.Bounds().max.y - s.center.y);
}

void PhysicsWorld::FindContacts() {
  candidates_.clear();
  // Puts the smaller id first, so that a pair has the same key whichever side found it.
  auto add = [this](const Proxy& x, const Proxy& y) {
    if (x.id < y.id) {
      candidates_.push_back({x.id, y.id, x.collider, y.collider});
    } else {
      candidates_.push_back({y.id, x.id, y.collider, x.collider});
    }
  };
  const uint32_t n = static_cast<uint32_t>(proxies_.size());
  for (uint32_t i = 0; i < n; ++i) {
    const Proxy& t = proxies_[i];
    if (!t.collider || t.heightfield || !t.collider->isTrigger) continue;
    const GameObject* object = &t.collider->gameObject();
    const Rigidbody* body = t.collider->attachedBody_.Get();
    auto consider = [&](uint32_t j) {
      if (j == i) return;
      const Proxy& o = proxies_[j];
      if (!o.collider || o.heightfield) return;
      // Two triggers pair once, from the older one.
      if (o.collider->isTrigger && o.id < t.id) return;
      if (!t.box.Overlaps(o.box)) return;
      if (&o.collider->gameObject() == object) return;
      // The null test on body matters: two colliders without any body would otherwise compare
      // equal and never pair.
      if (body && o.collider->attachedBody_.Get() == body) return;
      if (!physics_detail::ShapesOverlap(t.shape, o.shape)) return;
      add(t, o);
    };
    // An oversized trigger is in no cell, so it is checked against every slot.
    if (t.oversized) {
      for (uint32_t j = 0; j < n; ++j) consider(j);
    } else {
      const uint32_t stamp = NextStamp();
      for (int x = t.cx0; x <= t.cx1; ++x)
        for (int z = t.cz0; z <= t.cz1; ++z) {
          auto* cell = CellAt(x, z);
          if (!cell) continue;
          for (uint32_t j : *cell) {
            if (proxies_[j].stamp == stamp) continue;
            proxies_[j].stamp = stamp;
            consider(j);
          }
        }
      for (uint32_t j : oversized_) consider(j);
    }
    for (uint32_t h : heightfields_) {
      const Proxy& g = proxies_[h];
      if (!g.heightfield->contactsWithTriggers || &g.collider->gameObject() == object) continue;
      // The ground is solid below its surface: only its top bounds a touch.
      if (t.box.min.x > g.box.max.x || t.box.max.x < g.box.min.x || t.box.min.z > g.box.max.z ||
          t.box.max.z < g.box.min.z || t.box.min.y > g.box.max.y)
        continue;
      if (HeightfieldTouches(g.sampler, t.shape)) add(t, g);
    }
  }
  // The merge below needs this order, and it also makes delivery independent of the grid.
  std::sort(candidates_.begin(), candidates_.end(),
            [](const Candidate& x, const Candidate& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; });

  // Compare with the last step: both sorted by pair.
  nextContacts_.clear();
  exits_.clear();
  events_.clear();
  size_t i = 0, j = 0;
  auto less = [](uint64_t alo, uint64_t ahi, uint64_t blo, uint64_t bhi) { return alo != blo ? alo < blo : ahi < bhi; };
  // Walks both sorted lists together. With old pairs (1,4), (2,3) and new pairs (2,3), (2,5):
  // (1,4) comes first and has no partner, so it exits; (2,3) is in both and stays; (2,5) is left
  // over and enters.
  while (i < contacts_.size() || j < candidates_.size()) {
    // A contact that ended since the last step has had its exit handled already, so it must not
    // produce another one here.
    if (i < contacts_.size() && !contacts_[i].live) {
      ++i;
      continue;
    }
    if (j > 0 && j < candidates_.size() && candidates_[j].lo == candidates_[j - 1].lo &&
        candidates_[j].hi == candidates_[j - 1].hi) {
      ++j;
      continue;
    }
    const bool haveOld = i < contacts_.size();
    const bool haveNew = j < candidates_.size();
    if (haveOld && haveNew && contacts_[i].lo == candidates_[j].lo && contacts_[i].hi == candidates_[j].hi) {
      // Copying the old contact carries enteredA and enteredB along, which later decide who is
      // told of the exit.
      nextContacts_.push_back(contacts_[i]);
      events_.push_back({Phase::Stay, static_cast<uint32_t>(nextContacts_.size() - 1)});
      ++i;
      ++j;
    } else if (haveOld && (!haveNew || less(contacts_[i].lo, contacts_[i].hi, candidates_[j].lo, candidates_[j].hi))) {
      exits_.push_back(contacts_[i]);
      events_.push_back({Phase::Exit, static_cast<uint32_t>(exits_.size() - 1)});
      ++i;
    } else {
      const Candidate& c = candidates_[j];
      Contact k;
      k.lo = c.lo;
      k.hi = c.hi;
      k.a.Reset(c.a);
      k.b.Reset(c.b);
      nextContacts_.push_back(k);
      events_.push_back({Phase::Enter, static_cast<uint32_t>(nextContacts_.size() - 1)});
      ++j;
    }
  }
  // Event indices for enter and stay were taken in nextContacts_; after the swap they point into
  // contacts_, where Deliver looks them up.
  contacts_.swap(nextContacts_);
}

// ---------------------------------------------------------------------------------------------
// Delivery

void PhysicsWorld::SendToObject(GameObject& object, Collider& other, Phase phase, const Contact* liveCheck) {
  // By index: a handler may add components to the object. Disabled components hear contacts
  // too, so a behaviour can switch itself on in answer to one (and a thrown object that lies
  // switched off on the sand still knows it has touched the ground).
  if (!object.ActiveInHierarchy()) return;
  const uint8_t call = phase == Phase::Enter  ? Component::kTriggerEnter
                       : phase == Phase::Stay ? Component::kTriggerStay
                                              : Component::kTriggerExit;
  for (size_t i = 0; i < object.Components().size(); ++i) {
    // A handler may have ended the contact, for instance by disabling a collider; the remaining
    // components must then not hear an enter or stay after the exit.
    if (liveCheck && !liveCheck->live) return;
    Component* c = object.Components()[i].get();
    if (!c->Overrides(call) || !c->Awoken() || c->IsDestroyed()) continue;
    switch (phase) {
      case Phase::Enter:
        c->OnTriggerEnter(other);
        break;
      case Phase::Stay:
        c->OnTriggerStay(other);
        break;
      case Phase::Exit:
        c->OnTriggerExit(other);
        break;
    }
  }
}

void PhysicsWorld::SendToSide(Collider& self, Collider& other, Phase phase, const Contact* liveCheck) {
  GameObject& object = self.gameObject();
  // Read before the first send, since a handler may unregister this collider and so clear its
  // body.
  Rigidbody* body = self.attachedBody_.Get();
  if (!object.DestroyRequested()) SendToObject(object, other, phase, liveCheck);
  if (body && &body->gameObject() != &object && !body->gameObject().DestroyRequested())
    SendToObject(body->gameObject(), other, phase, liveCheck);
}

void PhysicsWorld::EndContactsOf(Collider& leaving, uint64_t id) {
  // The leaving side hears it only when just its collider was switched off: an object being
  // deactivated or destroyed has its components switched off in their own order, and a
  // half-switched-off object is told nothing.
  const bool toLeavingSide = leaving.gameObject().ActiveInHierarchy();
  for (size_t i = 0; i < contacts_.size(); ++i) {
    Contact& k = contacts_[i];
    if (!k.live || (k.lo != id && k.hi != id)) continue;
    // Marked dead before anyone is told, so that a handler that switches off the other collider
    // does not end the same contact again, and a delivery in progress stops.
    k.live = false;
    Collider* a = k.a.Get();
    Collider* b = k.b.Get();
    // Only a side that was told of the enter is told of the exit.
    const bool toA = k.enteredA && (a != &leaving || toLeavingSide);
    const bool toB = k.enteredB && (b != &leaving || toLeavingSide);
    if (!a || !b) continue;
    if (toA) SendToSide(*a, *b, Phase::Exit, nullptr);
    if (toB) SendToSide(*b, *a, Phase::Exit, nullptr);
  }
}

void PhysicsWorld::Deliver() {
  for (size_t e = 0; e < events_.size(); ++e) {
    // Copied out, and looped by index, so nothing here depends on a reference into the list while
    // game code runs.
    const PendingEvent ev = events_[e];
    if (ev.phase == Phase::Exit) {
      const Contact& k = exits_[ev.index];
      Collider* a = k.a.Get();
      Collider* b = k.b.Get();
      if (!a || !b) continue;
      if (k.enteredA) SendToSide(*a, *b, Phase::Exit, nullptr);
      if (k.enteredB) SendToSide(*b, *a, Phase::Exit, nullptr);
      continue;
    }
    Contact& k = contacts_[ev.index];
    if (!k.live) continue;
    Collider* a = k.a.Get();
    Collider* b = k.b.Get();
    if (!a || !b) continue;
    if (ev.phase == Phase::Enter) {
      // Set before the call: if this handler ends the contact, EndContactsOf sees that side a has
      // entered and owes it an exit, while side b, not told yet, hears nothing at all.
      k.enteredA = true;
      SendToSide(*a, *b, Phase::Enter, &k);
      if (!k.live) continue;
      k.enteredB = true;
      SendToSide(*b, *a, Phase::Enter, &k);
    } else {
      SendToSide(*a, *b, Phase::Stay, &k);
      if (!k.live) continue;
      SendToSide(*b, *a, Phase::Stay, &k);
    }
  }
  events_.clear();
  exits_.clear();
}

// The order matters: integration writes the Transforms that SyncAll reads, ResolveGround uses the
// lowest points from that sync, and FindContacts needs the lifted shapes. The stamp is set before
// Deliver, so queries made by handlers in this step reuse these shapes unless SyncTransforms is
// called.
void PhysicsWorld::FixedStep(float dt) {
  if (attachmentsDirty_) RefreshAttachments();
  IntegrateBodies(dt);
  SyncAll();
  ResolveGround();
  synced_ = CurrentStamp();
  FindContacts();
  Deliver();
}

// ---------------------------------------------------------------------------------------------
// Queries

bool PhysicsWorld::LayerIn(const Collider& c, int mask) const {
  int layer = c.gameObject().Layer();
  // The range is checked first because shifting by a negative or too large layer is undefined.
  return layer >= 0 && layer < Layers::Count && (mask & (1 << layer)) != 0;
}

int PhysicsWorld::OverlapSphere(Vec3 center, float radius, int layerMask, std::vector<Collider*>& out) {
  out.clear();
  // Refuses negative radii and NaN; a radius of 0 tests a single point.
  if (!(radius >= 0)) return 0;
  EnsureSynced();
  scratch_.clear();
  Aabb query{center - Vec3{radius, radius, radius}, center + Vec3{radius, radius, radius}};
  ForEachInBox(query, [&](uint32_t i) {
    const Proxy& p = proxies_[i];
    if (!LayerIn(*p.collider, layerMask) || !p.box.Overlaps(query)) return;
    if (physics_detail::SphereOverlapsShape(center, radius, p.shape)) scratch_.push_back(i);
  });
  for (uint32_t h : heightfields_) {
    const Proxy& p = proxies_[h];
    if (!LayerIn(*p.collider, layerMask)) continue;
    // Takes a fresh sampler, because the one in the proxy is meant for use within the step only.
    const GroundHeightfield::Sampler hf = p.heightfield->MakeSampler();
    if (hf.Contains(center.x, center.z) && center.y - radius <= hf.Height(center.x, center.z)) scratch_.push_back(h);
  }
  // Oldest first, whatever the grid layout.
  std::sort(scratch_.begin(), scratch_.end(),
            [this](uint32_t x, uint32_t y) { return proxies_[x].id < proxies_[y].id; });
  for (uint32_t i : scratch_) out.push_back(proxies_[i].collider);
  return static_cast<int>(out.size());
}

bool PhysicsWorld::CastHeightfield(const GroundHeightfield& hf, Vec3 o, Vec3 d, float maxDistance, float radius,
                                   CastResult& out) {
  // f(t) > 0 while the (sphere's) centre is above the surface. The surface is one-sided: a cast
  // that starts below it passes up through it.
  const GroundHeightfield::Sampler sampler = hf.MakeSampler();
  // Height of the sphere's lowest point over the ground directly below its centre, after
  // travelling t.
  auto f = [&](float t) {
    Vec3 c = o + d * t;
    return c.y - radius - sampler.Height(c.x, c.z);
  };
  const Vec3 lo = hf.MinCorner(), hi = hf.MaxCorner();
  // The ground is solid below its surface, so the box only has a top.
  const float bmin[3] = {lo.x, -kInfinity, lo.z};
  const float bmax[3] = {hi.x, hi.y + radius + 1e-4f, hi.z};
  const float od[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
  float tA = 0, tB = maxDistance;
  int entryAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(dd[axis]) < 1e-9f) {
      if (od[axis] < bmin[axis] || od[axis] > bmax[axis]) return false;
      continue;
    }
    // Distances at which the ray crosses the two planes of this axis: from x = -5 with d.x = 0.5,
    // a field starting at x = 0 is entered at t = 10. tA keeps the latest entry and tB the
    // earliest exit, so tA > tB means the box is missed.
    float t1 = (bmin[axis] - od[axis]) / dd[axis], t2 = (bmax[axis] - od[axis]) / dd[axis];
    if (t1 > t2) std::swap(t1, t2);
    // entryAxis stays -1 when the cast starts inside the box, which keeps such a cast from being
    // taken for a hit on the side wall below.
    if (t1 > tA) {
      tA = t1;
      entryAxis = axis;
    }
    tB = std::min(tB, t2);
    if (tA > tB) return false;
  }
  auto finish = [&](float t, Vec3 normal) {
    Vec3 c = o + d * t;
    out.distance = t;
    out.point = {c.x, sampler.Height(c.x, c.z), c.z};
    out.normal = normal;
    return true;
  };
  float fa = f(tA);
  if (fa < 0 && (entryAxis == 0 || entryAxis == 2)) {
    // Coming in through a side of the grid below the surface there: the terrain's edge wall.
    Vec3 n = entryAxis == 0 ? Vec3{d.x > 0 ? -1.0f : 1.0f, 0, 0} : Vec3{0, 0, d.z > 0 ? -1.0f : 1.0f};
    Vec3 c = o + d * tA;
    out.distance = tA;
    out.point = c;
    out.normal = n;
    return true;
  }
  const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
  if (horizontal < 1e-6f) {
    if (fa < 0 || d.y >= 0) return false;
    // Straight down, the ground height is constant, so the hit is computed directly. From y = 10
    // with radius 0.5, over ground at 2 in a field whose top is 3: tA is 6.4999, fa is 1.0001, and
    // the hit is at 7.5.
    float t = tA + fa / -d.y;
    if (t > tB) return false;
    Vec3 c = o + d * t;
    return finish(t, hf.NormalAt(c.x, c.z));
  }
  // Turns a quarter of a cell of horizontal travel into distance along the ray: with 1-unit cells
  // and a horizontal part of 0.5, each step is 0.5 long.
  const float step = std::max(hf.cellSize > 0 ? hf.cellSize : 1.0f, 1e-3f) * 0.25f / horizontal;
  bool above = fa >= 0;
  float tPrev = tA;
  for (float t = std::min(tA + step, tB);; t = std::min(t + step, tB)) {
    float ft = f(t);
    // Only a change from above to below is a hit. A cast that starts underneath comes out
    // unhindered, and can still hit if it later goes down again.
    if (above && ft < 0) {
      float l = tPrev, r = t;
      // Halves the interval 32 times. l always stays on the upper side, so the reported distance
      // does not end below the surface.
      for (int k = 0; k < 32; ++k) {
        float m = 0.5f * (l + r);
        if (f(m) >= 0)
          l = m;
        else
          r = m;
      }
      Vec3 c = o + d * l;
      return finish(l, hf.NormalAt(c.x, c.z));
    }
    above = ft >= 0;
    tPrev = t;
    // The last sample lies exactly at tB, so the final, shorter stretch is tested too.
    if (t >= tB) break;
  }
  return false;
}

bool PhysicsWorld::Cast(Vec3 origin, float radius, Vec3 direction, float maxDistance, int layerMask, RaycastHit* hit) {
  // With a unit direction, every distance below is in world units, whatever length the caller
  // passed.
  const Vec3 d = direction.Normalized();
  if (d.SqrMagnitude() == 0 || !(maxDistance >= 0) || !(radius >= 0)) return false;
  EnsureSynced();
  float best = maxDistance;
  bool found = false;
  uint64_t bestId = 0;
  CastResult bestResult;
  Collider* bestCollider = nullptr;
  auto consider = [&](const Proxy& p, const CastResult& r) {
    // Shapes are met in grid order, so equal distances are decided by the smaller id to give the
    // earliest registered collider.
    if (!found || r.distance < best || (r.distance == best && p.id < bestId)) {
      found = true;
      best = r.distance;
      bestId = p.id;
      bestResult = r;
      bestCollider = p.collider;
    }
  };
  auto test = [&](uint32_t i) {
    const Proxy& p = proxies_[i];
    if (!LayerIn(*p.collider, layerMask)) return;
    CastResult r;
    // Passing best as the limit lets each hit shorten the tests that follow; heightfields and
    // oversized shapes go first, so the walk over the grid may already be short.
    if (physics_detail::CastShape(p.shape, origin, d, best, radius, r)) consider(p, r);
  };

  for (uint32_t h : heightfields_) {
    const Proxy& p = proxies_[h];
    if (!LayerIn(*p.collider, layerMask)) continue;
    CastResult r;
    if (CastHeightfield(*p.heightfield, origin, d, best, radius, r)) consider(p, r);
  }
  for (uint32_t i : oversized_) test(i);

  if (gridMaxX_ >= gridMinX_) {
    // Walk the cells the cast passes through (grown by the radius), clipped to the occupied part
    // of the grid so that an endless ray ends.
    const float cs = cellSize_;
    float t0 = 0, t1 = best;
    const float lo[2] = {gridMinX_ * cs - radius, gridMinZ_ * cs - radius};
    const float hi[2] = {(gridMaxX_ + 1) * cs + radius, (gridMaxZ_ + 1) * cs + radius};
    const float o2[2] = {origin.x, origin.z}, d2[2] = {d.x, d.z};
    bool inside = true;
    for (int a = 0; a < 2 && inside; ++a) {
      if (std::fabs(d2[a]) < 1e-9f) {
        if (o2[a] < lo[a] || o2[a] > hi[a]) inside = false;
        continue;
      }
      float ta = (lo[a] - o2[a]) / d2[a], tb = (hi[a] - o2[a]) / d2[a];
      if (ta > tb) std::swap(ta, tb);
      t0 = std::max(t0, ta);
      t1 = std::min(t1, tb);
      if (t0 > t1) inside = false;
    }
    if (inside) {
      // While the centre is in a cell, the sphere can reach this many cells to each side: radius
      // 0.5 with 4-unit cells gives 1, so 3 * 3 cells; radius 5 gives 2, so 5 * 5.
      const int ring = radius > 0 ? static_cast<int>(std::ceil(radius / cs)) : 0;
      const float px = origin.x + d.x * t0, pz = origin.z + d.z * t0;
      int cx = CellCoord(px), cz = CellCoord(pz);
      const int stepX = d.x > 1e-9f ? 1 : (d.x < -1e-9f ? -1 : 0);
      const int stepZ = d.z > 1e-9f ? 1 : (d.z < -1e-9f ? -1 : 0);
      // Distance along the ray to the next cell border on x. From x = 1 with d.x = 1 and 4-unit
      // cells it is 3, then 7 after adding tDeltaX; with d.x = -1 it is 1. An axis without
      // movement gets infinity and is never stepped.
      float tMaxX = stepX ? t0 + ((cx + (stepX > 0 ? 1 : 0)) * cs - px) / d.x : kInfinity;
      float tMaxZ = stepZ ? t0 + ((cz + (stepZ > 0 ? 1 : 0)) * cs - pz) / d.z : kInfinity;
      const float tDeltaX = stepX ? cs / std::fabs(d.x) : kInfinity;
      const float tDeltaZ = stepZ ? cs / std::fabs(d.z) : kInfinity;
      const uint32_t stamp = NextStamp();
      float tCell = t0;
      for (int guard = 0; guard < (1 << 22); ++guard) {
        if (found && tCell > best) break;  // anything not seen yet lies further on
        for (int dx = -ring; dx <= ring; ++dx)
          for (int dz = -ring; dz <= ring; ++dz) {
            auto* cell = CellAt(cx + dx, cz + dz);
            if (!cell) continue;
            for (uint32_t i : *cell) {
              if (proxies_[i].stamp == stamp) continue;
              proxies_[i].stamp = stamp;
              test(i);
            }
          }
        const float next = std::min(tMaxX, tMaxZ);
        // Stops once the next cell begins beyond the occupied area, the allowed distance or the
        // best hit so far.
        if (next > t1 || next > best) break;
        if (tMaxX < tMaxZ) {
          cx += stepX;
          tCell = tMaxX;
          tMaxX += tDeltaX;
        } else {
          cz += stepZ;
          tCell = tMaxZ;
          tMaxZ += tDeltaZ;
        }
      }
    }
  }
  if (!found) return false;
  // The caller's hit is written only on success and keeps its old contents on a miss.
  if (hit) {
    hit->point = bestResult.point;
    hit->normal = bestResult.normal;
    hit->distance = bestResult.distance;
    hit->collider = bestCollider;
  }
  return true;
}

// A ray is a sphere of radius 0, so both kinds of cast share one path and the same rules for ties
// and layers.
bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit* hit) {
  return Cast(origin, 0.0f, direction, maxDistance, layerMask, hit);
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, int layerMask,
                              RaycastHit* hit) {
  return Cast(origin, radius, direction, maxDistance, layerMask, hit);
}

}  // namespace tw
