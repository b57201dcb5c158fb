/*
 * Hangs sound and vibration on a beach that is already built. The global object is made once and
 * recognised later by its GlobalSoundsEventHandler, while steps, sharks, buildings, gulls and sea
 * get their sources anew on each BuildBeachFeedback call. That call searches the scene a single
 * time, so the lifeguard's model, sharks, buildings and gulls have to exist before it. Looping
 * sources in the world share AddSpatialLoop, and the ambient ones go through AddAmbient, which
 * adds the controller that is told which loop to play.
 */
#include "content/BeachFeedback.h"

#include <vector>

#include "buildings/BuildingController.h"
#include "buildings/BuildingType.h"
#include "feedback/AmbientSoundSourceController.h"
#include "feedback/GlobalSoundsEventHandler.h"
#include "feedback/HapticHandler.h"
#include "feedback/HapticService.h"
#include "feedback/MusicActivity.h"
#include "feedback/PlayerAudioController.h"
#include "feedback/SharkAudioController.h"
#include "feedback/SoundActivity.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/presentation/Animator.h"
#include "platform/resources/Resources.h"
#include "population/SeagullController.h"
#include "sharks/SharkController.h"

namespace tw::content {
namespace {

constexpr const char* kMusicClip = "Music";

// Which loop a finished building plays; None for the quiet ones.
AmbientSFX AmbientFor(BuildingType type) {
  // A type not listed here falls to None, and BuildBeachFeedback then gives it no source, so a new
  // building type stays quiet until it gets a case.
  switch (type) {
    case BuildingType::Bar:
    case BuildingType::IceCream:
    case BuildingType::Soda:
      return AmbientSFX::Bar;
    case BuildingType::Clinic:
      return AmbientSFX::Clinic;
    case BuildingType::Playground:
    case BuildingType::Volleyball:
      return AmbientSFX::Playground;
    case BuildingType::Restaurant:
      return AmbientSFX::Restaurant;
    case BuildingType::Showers:
      return AmbientSFX::Shower;
    case BuildingType::Waterslide:
      return AmbientSFX::Slide;
    case BuildingType::Toilet:
      return AmbientSFX::Toilet;
    case BuildingType::Watchtowers:
      return AmbientSFX::Tower;
    case BuildingType::Dock:
      return AmbientSFX::Truck;
    default:
      return AmbientSFX::None;
  }
}

// Sets neither a clip nor playOnAwake: AddAmbient turns on the latter, while a shark's loop is
// left to its controller.
AudioSource& AddSpatialLoop(GameObject& o, float volume, float minDistance, float maxDistance) {
  auto& source = o.AddComponent<AudioSource>();
  source.loop = true;
  // Sound switched off and on again picks the loop up where it was.
  source.resumeOnEnable = true;
  source.volume = volume;
  source.spatial = true;
  source.minDistance = minDistance;
  source.maxDistance = maxDistance;
  return source;
}

void AddAmbient(Scene& scene, GameObject& parent, AmbientSFX id, const std::shared_ptr<const AmbientSoundsData>& data,
                float minDistance, float maxDistance) {
  // A child of its own keeps the loop's components apart from whatever the parent carries.
  GameObject& o = scene.CreateObject("Ambient", &parent);
  // The switch comes before the loop starts, so a place that appears while sound is off stays
  // quiet; the loop then starts when sound comes on.
  AddSpatialLoop(o, 1, minDistance, maxDistance).playOnAwake = true;
  o.AddComponent<SoundActivity>();
  auto& ambient = o.AddComponent<AmbientSoundSourceController>();
  // Set only after AddComponent has returned, so the controller does not have them yet while it is
  // being added.
  ambient.audioData = data;
  ambient.ambientSFXSource = id;
}

}  // namespace

// Inactive objects are searched too, so a switched-off feedback object is found again instead of
// doubled.
GameObject& EnsureFeedbackObject(Scene& scene) {
  if (auto* existing = scene.FindObjectOfType<GlobalSoundsEventHandler>(/*includeInactive=*/true))
    return existing->gameObject();
  GameObject& o = scene.CreateObject("Feedback");
  // Keeps the object through scene loads, and the music under it with it, so the tune is not
  // started afresh by the next scene.
  scene.DontDestroyOnLoad(o);
  o.AddComponent<AudioSource>();
  auto& global = o.AddComponent<GlobalSoundsEventHandler>();
  global.globalSoundsData = Resources::Get().Load<GlobalSoundsData>(GlobalSoundsData::kResourceName);
  o.AddComponent<SoundActivity>();
  o.AddComponent<HapticService>();
  o.AddComponent<HapticHandler>();

  // The parent already has an AudioSource and a SoundActivity; a child lets the music have its own
  // source and its own MusicActivity.
  GameObject& music = scene.CreateObject("Music", &o);
  auto& source = music.AddComponent<AudioSource>();
  source.clip = kMusicClip;
  source.loop = true;
  source.playOnAwake = true;
  source.volume = 0.6f;
  music.AddComponent<MusicActivity>();
  return o;
}

// Meant to run once for each loaded scene: only the feedback object is looked up before it is
// made, and a second call would add another listener and another set of loops.
void BuildBeachFeedback(Scene& scene, GameObject& lifeguard, float deepWater) {
  EnsureFeedbackObject(scene);
  // Each data set is loaded once and then shared by the controllers below.
  auto world = Resources::Get().Load<WorldSoundsData>(WorldSoundsData::kResourceName);
  auto ambient = Resources::Get().Load<AmbientSoundsData>(AmbientSoundsData::kResourceName);

  // Hearing from the lifeguard means the near and far distances of the spatial loops are measured
  // from it.
  lifeguard.AddComponent<AudioListener>();
  GameObject& steps = scene.CreateObject("Steps", &lifeguard);
  auto& loop = steps.AddComponent<AudioSource>();
  loop.loop = true;
  loop.resumeOnEnable = true;
  loop.volume = 0.7f;
  // A second source lets the splash sound without taking the step loop's place.
  GameObject& splash = scene.CreateObject("Splash", &lifeguard);
  auto& splashSource = splash.AddComponent<AudioSource>();
  auto& player = lifeguard.AddComponent<PlayerAudioController>();
  player.worldSoundData = world;
  player.audioSource = &loop;
  player.audioSource_StepIntoWater = &splashSource;
  // Looked up once, so the animated model has to hang under the lifeguard by now, switched on or
  // not.
  player.animator = lifeguard.GetComponentInChildren<Animator>(/*includeInactive=*/true);
  player.waterDepth = deepWater;

  std::vector<SharkController*> sharks;
  // Sharks that are switched off at this moment get their sound as well.
  scene.FindObjectsOfType(sharks, /*includeInactive=*/true);
  for (SharkController* shark : sharks) {
    GameObject& o = scene.CreateObject("AttackSound", &shark->gameObject());
    auto& source = AddSpatialLoop(o, 0.8f, 4, 45);
    o.AddComponent<SoundActivity>();
    auto& attack = o.AddComponent<SharkAudioController>();
    attack.audioSource = &source;
    attack.sharkController = shark;
    attack.worldSoundsData = world;
  }

  // Finished buildings play their place's loop (the loop sits on the built look, so it starts
  // when the building stands).
  std::vector<BuildingController*> buildings;
  scene.FindObjectsOfType(buildings, /*includeInactive=*/true);
  for (BuildingController* building : buildings) {
    const AmbientSFX id = AmbientFor(building->buildingType);
    // May be empty; such a building gets no loop.
    GameObject* done = building->doneBuilding.Get();
    // Full volume up to 3 units away, fading out towards 22.
    if (id != AmbientSFX::None && done) AddAmbient(scene, *done, id, ambient, 3, 22);
  }
  std::vector<SeagullController*> gulls;
  scene.FindObjectsOfType(gulls, /*includeInactive=*/true);
  for (SeagullController* gull : gulls) AddAmbient(scene, gull->gameObject(), AmbientSFX::Seagul, ambient, 2, 18);
  // The sea is heard everywhere on the island: a source on the lifeguard itself, never faded.
  GameObject& sea = scene.CreateObject("SeasideSound", &lifeguard);
  // Source and listener both sit on the lifeguard, so their distance stays near 0, far within the
  // 100 units of full volume.
  AddAmbient(scene, sea, AmbientSFX::Seaside, ambient, 100, 200);
}

}  // namespace tw::content
