#include "population/NPCManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "buildings/MapArea.h"
#include "buildings/MapManager.h"
#include "core/BaseCondition.h"
#include "core/CameraUtilities.h"
#include "core/ListsExtensions.h"
#include "lifeguard/PlayerParametersContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/StateHash.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/presentation/Camera.h"
#include "platform/random/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "population/NPCLifebuoyComponent.h"
#include "population/SharkAttackSignals.h"
#include "population/SharkPreyAreas.h"

namespace tw {

namespace {
template <class T>
void Remove(std::vector<Ref<T>>& list, T* item) {
  // Drops each entry for the item and keeps the order of the rest.
  std::erase_if(list, [item](const Ref<T>& r) { return r == item; });
}
template <class T>
bool Contains(const std::vector<Ref<T>>& list, T* item) {
  return std::any_of(list.begin(), list.end(), [item](const Ref<T>& r) { return r == item; });
}
}  // namespace

void NPCManager::Awake() {
  if (!mapManager) mapManager = scene().FindObjectOfType<MapManager>();
  if (!sharkAreasManager) sharkAreasManager = scene().FindObjectOfType<SharkPreyAreas>();
  // Each stored swimmer is made at start: a huge count would take minutes and all memory.
  // Negative reads as none here; Start holds a large one to the beach's maximum.
  prespawnedNPCAmount_ = PlayerPrefs::GetIntInRange(kPopulationKey, 0, 0, std::numeric_limits<int>::max());
  drowningNPCList.reserve(16);
  drownedNPCList.reserve(16);
  idleInWaterNPC.reserve(64);
  idleInWaterPlace_.reserve(4096);
}

void NPCManager::OnEnable() {
  // State changes announced while the manager is disabled do not reach its lists.
  subscriptions_ += NPCController::OnAnyNPCStateChanged.Subscribe(
      [this](NPCController* npc, NPCState state) { OnAnyNPCStateChanged(npc, state); });
  subscriptions_ += SharkAttackSignals::AttackEventStarted.Subscribe([this] { sharkAttackActive = true; });
  subscriptions_ += SharkAttackSignals::AttackEventEnded.Subscribe([this] { sharkAttackActive = false; });
}

void NPCManager::OnDisable() { subscriptions_.Clear(); }

void NPCManager::Start() {
  activeNPCControllers.clear();
  std::vector<NPCController*> placed;
  scene().FindObjectsOfType(placed);
  for (NPCController* npc : placed) activeNPCControllers.push_back(npc);
  // Capped before anything is sized by it: a stored count near the int limit would overflow.
  if (prespawnedNPCAmount_ > MaxPopulation()) {
    LogInfo("NPCManager: stored population {} is above the beach's maximum {}; making {}", prespawnedNPCAmount_,
            MaxPopulation(), MaxPopulation());
    prespawnedNPCAmount_ = MaxPopulation();
  }
  // The whole population joins the crowd now: make room for it at once.
  if (auto* navigation = scene().FindSystem<NavMeshWorld>())
    navigation->ReserveAgents(navigation->AgentCount() + prespawnedNPCAmount_);
  PopulateIsland();
  for (auto& ref : activeNPCControllers)
    if (NPCController* npc = ref.Get()) npc->SetAgentPriority(lastAssignedAgentPriority++);
  // Any of them may rest in the water at once; new swimmers rarely outgrow the headroom.
  const size_t population = activeNPCControllers.size() + static_cast<size_t>(prespawnedNPCAmount_) + 64;
  idleInWaterNPC.reserve(population);
  // Places are indexed by object slot, and slots grow with the scene's object count: leave room for
  // the swimmers made later, whose slots lie above today's highest.
  uint32_t highestSlot = 0;
  for (auto& ref : activeNPCControllers)
    if (NPCController* npc = ref.Get()) highestSlot = std::max(highestSlot, npc->Slot());
  idleInWaterPlace_.reserve(std::max<size_t>(idleInWaterPlace_.capacity(), 2 * size_t{highestSlot} + 1024));
  drowningNPCList.reserve(std::max<size_t>(drowningNPCList.capacity(), 64));
  drownedNPCList.reserve(std::max<size_t>(drownedNPCList.capacity(), 64));
}

void NPCManager::Update() {
  // Destroyed NPCs drop out of the counts.
  std::erase_if(drowningNPCList, [](const Ref<NPCController>& r) { return !r; });
  std::erase_if(drownedNPCList, [](const Ref<NPCController>& r) { return !r; });
  if (std::erase_if(idleInWaterNPC, [](const Ref<NPCController>& r) { return !r; }) > 0) IndexIdleInWater();

  if (sharkAttackActive) return;
  const float dt = Time::Get().DeltaTime();
  const NPCDrowningSettingsData& settings = DrowningSettings();
  const int zone = OpenZone();
  const int cap = TroubleCap();

  if (randomNPCCanDrown && ActiveCount() < cap) {
    elapsedTimeSinceLastDrowning += dt;
    if (elapsedTimeSinceLastDrowning > settings.DrowningIntervals(zone)) StartDrowningRandomNPC();
  }

  if (newRandomNPCCanDrown && ActiveCount() < cap) {
    elapsedTimeSinceLastSpawnedDrowning += dt;
    if (elapsedTimeSinceLastSpawnedDrowning > settings.NewDrowningNPCIntervals(zone)) {
      if (SharkTargetsDue()) {
        OfferSharkTarget();
      } else {
        SpawnNewDrowningNPCInRandomOpenWaterMapAreaOffscreen();
      }
    }
  }
}

int NPCManager::Capacity() const { return PlayerParametersContainer::CurrentCapacity(); }

int NPCManager::OpenZone() const {
  const MapManager* map = mapManager.Get();
  return map ? map->LastOpenZone() : 0;
}

// The lifeguard's capacity and, by the designer's table for the beach opened so far, a few more.
int NPCManager::TroubleCap() const { return Capacity() + DrowningSettings().TroubleAboveCapacity(OpenZone()); }

// Shark targets replace new drowning swimmers once every shark condition holds (an empty list
// holds), in the shark areas whose traps are not built yet. With no shark areas in the scene, new
// swimmers simply drown.
bool NPCManager::SharkTargetsDue() const {
  if (!sharkAreasManager) return false;
  // A condition whose object is gone counts as not reached and holds the sharks back.
  for (const auto& ref : _sharkAppearConditions)
    if (const BaseCondition* c = ref.Get(); !c || !c->IsReached()) return false;
  return true;
}

// A target a shark takes starts an attack, which stops the schedulers with the timer past its
// interval: once the attack is over the next swimmer comes at once. A target no shark takes waits
// a whole interval for the next, or the beach would grow by two swimmers a frame while every
// shark is busy. With every area's trap built nothing is made and the timer stays where it is.
void NPCManager::OfferSharkTarget() {
  SharkPreyAreas::Area area{};
  const SharkPreyAreas* areas = sharkAreasManager.Get();
  if (!areas || !areas->FirstOpenArea(area)) return;
  SpawnSharkPrayNPC(area.center, area.radius);
  if (!sharkAttackActive) elapsedTimeSinceLastSpawnedDrowning = 0;
}

const NPCDrowningSettingsData& NPCManager::DrowningSettings() const {
  // Static, so the reference stays valid when the designer has set no settings.
  static const NPCDrowningSettingsData defaults;
  return nPCDrowningSettingsData ? *nPCDrowningSettingsData : defaults;
}

namespace {
// A swimmer a lifebuoy has just saved rests a second in the water before it heads ashore: made to
// drown then, it would walk ashore drowning once the lifebuoy sends it off.
bool SavedByLifebuoy(const Ref<NPCController>& ref) {
  const NPCController* npc = ref.Get();
  const auto* lifebuoy = npc ? npc->gameObject().GetComponent<NPCLifebuoyComponent>() : nullptr;
  return lifebuoy && lifebuoy->Saving();
}
}  // namespace

void NPCManager::StartDrowningRandomNPC() {
  // With nobody to pick, the timer stays past its interval: the next idle swimmer drowns at once.
  const auto free = static_cast<int>(idleInWaterNPC.size()) -
                    static_cast<int>(std::count_if(idleInWaterNPC.begin(), idleInWaterNPC.end(), SavedByLifebuoy));
  if (free <= 0) return;
  if (ActiveCount() >= TroubleCap()) return;
  // The pick-th of those free to drown; with none held by a lifebuoy, the list's own random member.
  int pick = Random::Get().Range(0, free);
  for (const Ref<NPCController>& ref : idleInWaterNPC) {
    if (SavedByLifebuoy(ref) || pick-- > 0) continue;
    if (NPCController* npc = ref.Get()) npc->StartDrowning(NPCController::DrowingSource::Default);
    break;
  }
  elapsedTimeSinceLastDrowning = 0;
}

MapArea* NPCManager::RandomOffscreenArea(const std::vector<Ref<MapArea>>& areas) {
  if (areas.empty()) return nullptr;
  // Without a camera nothing is on screen.
  const Camera* camera = Camera::Main();
  // The picks are random and may repeat, so a null result does not prove that every area is on
  // screen.
  for (int i = 0; i < kMaxTries; ++i) {
    MapArea* area = ListsExtensions::GetRandom(areas).Get();
    if (area && (!camera || CameraUtilities::IsTransformOffscreen(*camera, area->transform()))) return area;
  }
  LogWarning("NPCManager: no area off screen after {} picks", kMaxTries);
  return nullptr;
}

// Tries to make one drowning swimmer out of the camera's view. No open water or no area off screen
// ends it at once, while a spot without a mesh point nearby leads to another pick. A false result
// can still mean that a swimmer was made, on a later try.
bool NPCManager::SpawnNewDrowningNPCInRandomOpenWaterMapAreaOffscreen() {
  for (int attempt = 0; attempt < kMaxTries; ++attempt) {
    elapsedTimeSinceLastSpawnedDrowning = 0;
    MapManager* map = mapManager.Get();
    if (!map || map->OpenWaterAreasList().empty()) {
      LogWarning("NPCManager: no open water area to make a drowning swimmer in");
      return false;
    }
    MapArea* area = RandomOffscreenArea(map->OpenWaterAreasList());
    if (!area) return false;
    // The search for a mesh point starts one unit below the area's position.
    const Vec3 point = area->transform().Position() - Vec3{0, 1, 0};
    NavMeshHit hit;
    if (NavMesh::SamplePosition(point, kSpawnSnapRadius, hit)) {
      NPCController* npc = CreateNPC(hit.position);
      if (!npc) return false;
      npc->StartDrowning(NPCController::DrowingSource::Default);
      // Only a spawn at the first try counts as a success.
      return attempt == 0;
    }
    LogWarning("Can`t spawn new NPC at given position: " + ToString(point));
  }
  LogWarning("NPCManager: gave up making a drowning swimmer after {} tries", kMaxTries);
  return false;
}

// Returns null and leaves the stored population alone when no mesh point is near. With 12 stored
// and a maximum of 30, a success leaves 14.
NPCController* NPCManager::CreateCountedNPCNear(Vec3 point) {
  NavMeshHit hit;
  if (!NavMesh::SamplePosition(point, kSpawnSnapRadius, hit)) {
    LogWarning("Can`t spawn new NPC at given position: " + ToString(point));
    return nullptr;
  }
  // These swimmers count twice towards the stored population: once here, once as created.
  AddToStoredPopulation(1);
  return CreateNPC(hit.position);
}

NPCController* NPCManager::SpawnNewDrowningNPCInMapArea(MapArea& mapArea) {
  NPCController* npc = CreateCountedNPCNear(mapArea.transform().Position() - Vec3{0, 1, 0});
  if (npc) npc->StartDrowning(NPCController::DrowingSource::Default);
  return npc;
}

NPCController* NPCManager::SpawnSharkPrayNPC(Vec3 center, float radius) {
  // The factor 0.9 keeps the spot off the rim: with a radius of 10 it lies at most 9 from the
  // centre, before it is moved to the mesh. The circle's y becomes the world's z.
  const Vec2 offset = Random::Get().InsideUnitCircle() * (0.9f * radius);
  NPCController* npc = CreateCountedNPCNear({center.x + offset.x, center.y - 1, center.z + offset.y});
  // The swimmer is announced as a target and not set drowning here.
  if (npc) npc->SharkAttackEvent();
  return npc;
}

NPCController* NPCManager::SpawnSharkPrayNPCInRandomArea() {
  SharkPreyAreas::Area area{};
  const SharkPreyAreas* areas = sharkAreasManager.Get();
  if (!areas || !areas->RandomArea(area)) return nullptr;
  return SpawnSharkPrayNPC(area.center, area.radius);
}

SequenceHandle NPCManager::StartSpawnDrowningAmountOfNPCInOpenWaterAreaRoutine(int npcSpawnAmount,
                                                                               float spawnIntervals) {
  return StartSequence(SpawnRoutine(npcSpawnAmount, spawnIntervals));
}

// Makes swimmers one at a time and waits after failures as well as successes. Without the limit on
// failures in a row, a beach with no open water would keep it running forever.
Sequence NPCManager::SpawnRoutine(int npcSpawnAmount, float spawnIntervals) {
  int counter = 0;
  int failures = 0;
  while (counter < npcSpawnAmount) {
    // A swimmer made on a later try counts as a failure here, so more than npcSpawnAmount may
    // appear.
    if (SpawnNewDrowningNPCInRandomOpenWaterMapAreaOffscreen()) {
      ++counter;
      failures = 0;
    } else if (++failures >= kMaxTries) {
      LogWarning("NPCManager: stopped making drowning swimmers after {} failures in a row", failures);
      co_return;
    }
    co_await Wait(spawnIntervals);
  }
}

// Changes only the stored number. Swimmers already on the beach stay, and the new number counts
// when a manager next wakes and starts.
void NPCManager::ClearPopulation() { PlayerPrefs::SetInt(kPopulationKey, 0); }

void NPCManager::AddPopulation_5() { AddToStoredPopulation(5); }

int NPCManager::MaxPopulation() const {
  // The designer's maximum, itself held to a bound: each stored swimmer is made at every start.
  return std::clamp(DrowningSettings().MaxPrespawnedNPCAmount(), 0, kMaxStoredPopulation);
}

void NPCManager::AddToStoredPopulation(int amount) {
  const int cap = MaxPopulation();
  // In 64 bits and from a limited stored value: INT_MAX + 1 must not wrap.
  const int64_t stored = PlayerPrefs::GetIntInRange(kPopulationKey, 0, 0, kMaxStoredPopulation);
  // A negative amount stops at zero. With a maximum of 30, 28 stored plus 5 gives 33 and is held
  // to 30; the log line is written once per manager.
  int64_t next = std::max<int64_t>(0, stored + amount);
  if (next > cap) {
    next = cap;
    if (!populationCapLogged_) {
      LogInfo("NPCManager: the stored population holds at the beach's maximum of {}", cap);
      populationCapLogged_ = true;
    }
  }
  PlayerPrefs::SetInt(kPopulationKey, static_cast<int>(next));
}

void NPCManager::PopulateIsland() {
  for (int i = 0; i < prespawnedNPCAmount_; ++i) CreatePopulationNPC();
}

// Unlike CreateNPC it neither raises OnNewNPCSpawned nor adds to the stored population: these NPCs
// are already in that number, and counting them again would enlarge it at every start. It draws
// from all open areas, not just the water.
void NPCManager::CreatePopulationNPC() {
  for (int attempt = 0; attempt < kMaxTries; ++attempt) {
    MapManager* map = mapManager.Get();
    if (!map || map->OpenAreasList().empty()) {
      LogWarning("NPCManager: no open area to place an NPC in");
      return;
    }
    MapArea* area = RandomOffscreenArea(map->OpenAreasList());
    // RandomOffscreenArea has already made its own picks and warned, so this NPC is simply left
    // out.
    if (!area) return;
    const Vec3 point = area->transform().Position();
    NavMeshHit hit;
    if (NavMesh::SamplePosition(point, kSpawnSnapRadius, hit)) {
      const ObjectTemplate* npcTemplate = RandomTemplate();
      if (!npcTemplate) return;
      GameObject& object = scene().Instantiate(*npcTemplate, hit.position, Quat::Identity());
      NPCController* npc = object.GetComponentInChildren<NPCController>(true);
      if (!npc) {
        LogError("NPC template '{}' has no NPCController", npcTemplate->name);
        return;
      }
      npc->SetAgentPriority(lastAssignedAgentPriority++);
      npc->CheckGroundWater();
      return;
    }
    LogWarning("Can`t spawn new NPC at given position: " + ToString(point) + " Trying again..");
  }
  LogWarning("NPCManager: gave up placing an NPC after {} tries", kMaxTries);
}

// Makes one NPC at a point the caller has already placed on the mesh, and returns null without
// templates or a controller. The stored population grows only once the NPC exists.
NPCController* NPCManager::CreateNPC(Vec3 point) {
  const ObjectTemplate* npcTemplate = RandomTemplate();
  if (!npcTemplate) return nullptr;
  GameObject& object = scene().Instantiate(*npcTemplate, point, Quat::Identity());
  NPCController* npc = object.GetComponentInChildren<NPCController>(true);
  if (!npc) {
    LogError("NPC template '{}' has no NPCController", npcTemplate->name);
    return nullptr;
  }
  OnNewNPCSpawned.Raise(npc);
  npc->SetAgentPriority(lastAssignedAgentPriority++);
  // onGround starts out true, and StartDrowning refuses an NPC on the ground. Without this check,
  // callers that start the drowning right after creation would be turned down.
  npc->CheckGroundWater();
  AddToStoredPopulation(1);
  return npc;
}

// Picks a random template, drawing again up to kMaxTries times while it has the same name as the
// last one. A single template is returned as it is, and when the draws run out the repeat is used.
// Both ways of making an NPC share the remembered name.
const ObjectTemplate* NPCManager::RandomTemplate() {
  if (!npcCollectionData || npcCollectionData->npcPrefabs.empty()) {
    LogError("NPCManager: there are no NPC templates to make NPCs from");
    return nullptr;
  }
  const std::vector<ObjectTemplate>& templates = npcCollectionData->npcPrefabs;
  const ObjectTemplate* pick = &templates.front();
  if (templates.size() > 1) {
    bool different = false;
    for (int i = 0; i < kMaxTries && !different; ++i) {
      pick = &ListsExtensions::GetRandom(templates);
      different = pick->name != previousSpawnedNPC;
    }
    if (!different) LogWarning("NPCManager: every template picked was '{}' again", previousSpawnedNPC);
  }
  previousSpawnedNPC = pick->name;
  return pick;
}

// Leaves the NPC in at most one of the three lists: drowning, drowned, or idle in the water.
// Moving or idling on the ground takes it out of all of them. For example, an idle swimmer that
// starts drowning is added to the first list and falls through to the removal at the end.
void NPCManager::OnAnyNPCStateChanged(NPCController* npc, NPCState state) {
  if (!npc) return;
  if (state == NPCState::Drowning) {
    if (!Contains(drowningNPCList, npc)) drowningNPCList.push_back(npc);
  } else {
    Remove(drowningNPCList, npc);
  }
  if (state == NPCState::Drowned) {
    if (!Contains(drownedNPCList, npc)) drownedNPCList.push_back(npc);
  } else {
    Remove(drownedNPCList, npc);
    if (state == NPCState::Idle && !npc->onGround) {
      if (IdleInWaterIndex(npc) < 0) AddIdleInWater(npc);
      // Returns early, because the last line would take the swimmer out of the idle list again.
      return;
    }
  }
  RemoveIdleInWater(npc);
}

// Finds a swimmer in the idle list without searching it. idleInWaterPlace_ holds, by object slot,
// the position plus one, with 0 for absent: the third entry, at index 2, is stored as 3. A list
// size other than the one left by the last update means that the list was changed elsewhere, so
// the places are rebuilt first.
int NPCManager::IdleInWaterIndex(const NPCController* npc) {
  if (idleInWaterNPC.size() != idleInWaterSizeLeft_) IndexIdleInWater();
  const uint32_t slot = npc->Slot();
  if (slot >= idleInWaterPlace_.size() || idleInWaterPlace_[slot] == 0) return -1;
  const size_t at = idleInWaterPlace_[slot] - 1;
  // The entry itself is compared too, since a recorded place may be out of date or belong to an
  // earlier object in the same slot.
  return at < idleInWaterNPC.size() && idleInWaterNPC[at] == npc ? static_cast<int>(at) : -1;
}

// The caller must have checked that the swimmer is not listed yet; a second entry would leave the
// first without a recorded place.
void NPCManager::AddIdleInWater(NPCController* npc) {
  const uint32_t slot = npc->Slot();
  if (slot >= idleInWaterPlace_.size()) idleInWaterPlace_.resize(slot + 1, 0);
  idleInWaterNPC.push_back(npc);
  // After the push the size equals the new index plus one, which is the form the table stores.
  idleInWaterPlace_[slot] = static_cast<uint32_t>(idleInWaterNPC.size());
  idleInWaterSizeLeft_ = idleInWaterNPC.size();
}

// Keeps the order of the list. Taking index 1 out of four entries changes the recorded places of
// the last two from 3 and 4 to 2 and 3. A swimmer that is not listed is ignored.
void NPCManager::RemoveIdleInWater(NPCController* npc) {
  const int at = IdleInWaterIndex(npc);
  if (at < 0) return;
  idleInWaterPlace_[npc->Slot()] = 0;
  idleInWaterNPC.erase(idleInWaterNPC.begin() + at);
  // Those behind it move up one place.
  for (size_t i = static_cast<size_t>(at); i < idleInWaterNPC.size(); ++i)
    if (const NPCController* moved = idleInWaterNPC[i].Get())
      idleInWaterPlace_[moved->Slot()] = static_cast<uint32_t>(i + 1);
  idleInWaterSizeLeft_ = idleInWaterNPC.size();
}

// Writes the places of the swimmers now listed and does not clear those of swimmers that have
// left; IdleInWaterIndex rejects these when it compares the entry.
void NPCManager::IndexIdleInWater() {
  for (size_t i = 0; i < idleInWaterNPC.size(); ++i) {
    const NPCController* npc = idleInWaterNPC[i].Get();
    if (!npc) continue;
    if (npc->Slot() >= idleInWaterPlace_.size()) idleInWaterPlace_.resize(npc->Slot() + 1, 0);
    idleInWaterPlace_[npc->Slot()] = static_cast<uint32_t>(i + 1);
  }
  // Recording the size marks the table as current, so the next lookup does not rebuild it.
  idleInWaterSizeLeft_ = idleInWaterNPC.size();
}

void NPCManager::HashState(StateHash& hash) const {
  // The NPCs hash their own state; the lists are fingerprinted by their sizes.
  hash.Add(activeNPCControllers.size()).Add(drowningNPCList.size()).Add(drownedNPCList.size());
  hash.Add(idleInWaterNPC.size()).Add(elapsedTimeSinceLastDrowning).Add(elapsedTimeSinceLastSpawnedDrowning);
  hash.Add(lastAssignedAgentPriority).Add(randomNPCCanDrown).Add(newRandomNPCCanDrown).Add(sharkAttackActive);
  hash.Add(prespawnedNPCAmount_);
}

}  // namespace tw
