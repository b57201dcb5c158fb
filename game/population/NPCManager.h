#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneInstance.h"
#include "platform/math/Vec.h"
#include "population/NPCCollection_Data.h"
#include "population/NPCController.h"
#include "population/NPCDrowningSettingsData.h"

namespace tw {

class MapArea;
class MapManager;
class BaseCondition;
class SharkPreyAreas;

// The beach's population: fills the beach at start with the stored head count, keeps the lists
// of swimmers idle in the water, drowning and drowned, and runs the two drowning schedulers.
//
// Every loop that draws random picks until one fits (an area off screen, a template other than
// the last one) or retries a failed snap gives up after kMaxTries, with a warning. With a single
// NPC template every NPC is made from it. Shark targets need the shark areas, which belong to
// the sharks; while there are none the second scheduler always makes drowning swimmers. A shark
// target, like a drowning swimmer, waits a whole interval after the last one: an offer no shark
// takes up (every shark busy) or an interval with no open shark area makes nothing more.
class NPCManager : public Component, public SceneInstance<NPCManager, InstancePolicy::LatestWins> {
 public:
  static constexpr int kMaxTries = 32;
  // The most swimmers the stored population ("PrespawnedNPCAmount") is taken to hold.
  static constexpr int kMaxStoredPopulation = 200;
  static constexpr float kSpawnSnapRadius = 5.0f;
  static constexpr const char* kPopulationKey = "PrespawnedNPCAmount";

  // Each NPC made by the creation step, before it is given its priority and ground check.
  Event<NPCController*> OnNewNPCSpawned;

  // Designer-set.
  std::shared_ptr<const NPCCollection_Data> npcCollectionData;
  std::shared_ptr<const NPCDrowningSettingsData> nPCDrowningSettingsData;
  Ref<MapManager> mapManager;             // found in the scene at creation when not set
  Ref<SharkPreyAreas> sharkAreasManager;  // found in the scene at creation when not set
  std::vector<Ref<BaseCondition>> _sharkAppearConditions;

  std::vector<Ref<NPCController>> activeNPCControllers;
  std::vector<Ref<NPCController>> drowningNPCList;
  std::vector<Ref<NPCController>> drownedNPCList;
  std::vector<Ref<NPCController>> idleInWaterNPC;

  float elapsedTimeSinceLastDrowning = 0;
  float elapsedTimeSinceLastSpawnedDrowning = 0;
  int lastAssignedAgentPriority = 0;
  bool randomNPCCanDrown = false;
  bool newRandomNPCCanDrown = false;
  bool sharkAttackActive = false;
  std::string previousSpawnedNPC;  // name of the template used last

  int PrespawnedNPCAmount() const { return prespawnedNPCAmount_; }
  const std::vector<Ref<NPCController>>& DrowningNPC() const { return drowningNPCList; }
  const std::vector<Ref<NPCController>>& DrowningNPCList() const { return drowningNPCList; }
  // Swimmers counted against the lifeguard's capacity: drowning plus drowned.
  int ActiveCount() const { return static_cast<int>(drowningNPCList.size() + drownedNPCList.size()); }
  // The index of the last zone open, which sets the designer's pressure; 0 without a map.
  int OpenZone() const;
  // A scheduler may act while fewer than this many swimmers are in trouble.
  int TroubleCap() const;

  void StartDrowningRandomNPC();
  // True when a drowning swimmer was made off screen at the first try.
  bool SpawnNewDrowningNPCInRandomOpenWaterMapAreaOffscreen();
  NPCController* SpawnNewDrowningNPCInMapArea(MapArea& mapArea);
  // A swimmer for a shark to go after, somewhere within 0.9 of `radius` around `center`.
  NPCController* SpawnSharkPrayNPC(Vec3 center, float radius);
  // Development: shark prey in any shark area; null without shark areas.
  NPCController* SpawnSharkPrayNPCInRandomArea();
  SequenceHandle StartSpawnDrowningAmountOfNPCInOpenWaterAreaRoutine(int npcSpawnAmount, float spawnIntervals);
  static void ClearPopulation();
  void AddPopulation_5();
  void PopulateIsland();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void HashState(StateHash& hash) const override;

 private:
  void OnAnyNPCStateChanged(NPCController* npc, NPCState state);
  // Membership of idleInWaterNPC without scanning it, kept beside the list (which stays in the
  // order the swimmers were listed).
  int IdleInWaterIndex(const NPCController* npc);
  void AddIdleInWater(NPCController* npc);
  void RemoveIdleInWater(NPCController* npc);
  void IndexIdleInWater();
  int Capacity() const;
  bool SharkTargetsDue() const;
  void OfferSharkTarget();
  const NPCDrowningSettingsData& DrowningSettings() const;
  const ObjectTemplate* RandomTemplate();
  NPCController* CreateNPC(Vec3 point);
  // Snaps `point` to the mesh and makes an NPC there that counts twice; null (and the warning) off the mesh.
  NPCController* CreateCountedNPCNear(Vec3 point);
  void CreatePopulationNPC();
  MapArea* RandomOffscreenArea(const std::vector<Ref<MapArea>>& areas);
  void AddToStoredPopulation(int amount);
  int MaxPopulation() const;
  Sequence SpawnRoutine(int npcSpawnAmount, float spawnIntervals);

  int prespawnedNPCAmount_ = 0;
  bool populationCapLogged_ = false;
  Subscriptions subscriptions_;
  // By object slot: 1 + the NPC's place in idleInWaterNPC (0: not listed). Checked against the
  // list on every read, and rebuilt when the list's size is not the one left here (someone else
  // edited it).
  std::vector<uint32_t> idleInWaterPlace_;
  size_t idleInWaterSizeLeft_ = 0;

  static inline NPCManager* instance_ = nullptr;
  static const bool staticResetRegistered_;
};

}  // namespace tw
