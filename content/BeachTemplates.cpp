/*
 * Describes the beach's people and coins as templates: a name with a function that equips an empty
 * object when one is needed. The functions capture their layout values by copy, so they do not
 * depend on the layout staying alive. Each one adds the behaviour components, draws the figure
 * from flat shapes whose draw order decides what covers what, and wires the parts together by
 * pointer. Parts are therefore created before the components that refer to them.
 * BeachTemplates::Make gathers the swimmers, the medic and both coins, while the lifeguard has a
 * function of its own because its settings differ.
 */
#include "content/BeachTemplates.h"

#include "content/BeachSharks.h"
#include "sharks/NPCSharkController.h"

#include "buildings/KeepInsideArea.h"
#include "clinic/MedicineAgent.h"
#include "clinic/StateMachineAgent.h"
#include "content/BeachIndicators.h"
#include "content/Palette.h"
#include "content/ShapeBuild.h"
#include "core/GameLayers.h"
#include "economy/AirborneLook.h"
#include "economy/GravityMotionSequence.h"
#include "economy/MoneyFlyingComponent.h"
#include "economy/MoneyPlayerCollecter.h"
#include "interface/DorwnedNpcIdleIndicatorResolver.h"
#include "interface/PlayerInWaterCondition.h"
#include "lifeguard/AgentInWaterController.h"
#include "lifeguard/PlayerController.h"
#include "lifeguard/PlayerInteractionCollider.h"
#include "lifeguard/PlayerParametersContainer.h"
#include "lifeguard/PlayerUserInputController.h"
#include "lifeguard/PlayerWaterParticles.h"
#include "lifeguard/SpeedParameter.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/presentation/Animator.h"
#include "platform/presentation/LineRenderer.h"
#include "platform/presentation/MaterialColor.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/presentation/ShapeRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "population/EyelidsSwitcher.h"
#include "population/MoneyComponentNPC.h"
#include "population/NPCAnimatorController.h"
#include "population/NPCController.h"
#include "population/NPCLifebuoyCollider.h"
#include "population/NPCLifebuoyComponent.h"
#include "population/NPCParameters_Data.h"
#include "population/NPCParticleController.h"
#include "population/NPCSpeakingComponent.h"
#include "population/NpcStateLook.h"
#include "progression/PlayerLifebuoyBooster.h"
#include "progression/PlayerPowerUpBooster.h"
#include "progression/PlayerSpeedUpBooster.h"
#include "progression/PlayerUpgradeObjectsController.h"
#include "rescue/DrownedAgent.h"
#include "rescue/DrownedPuller.h"
#include "rescue/DrownedStackController.h"
#include "rescue/RescuerAgent.h"
#include "rescue/RopeForDrownedNPCController.h"
#include "rescue/SavedNPCStatistics.h"

namespace tw::content {

namespace {

namespace pal = palette;

// A holiday-maker seen from above: a round body, a head, a swimmer's ring in the water, and for
// the alarm the pulsing ring, raised arms and (once drowned) the dark halo.
struct TouristFigure {
  // Parent of the head, so moving or scaling the body takes the head and its eyes along.
  GameObject* body = nullptr;
  GameObject* head = nullptr;
};

// Draws the parts from the ground up: halo at 8, rings at 9, body at 10, head at 11, raised arms
// at 12 and hands at 13. It leaves their pointers in NpcStateLook, and returns the body and the
// head because the caller hangs the eyes on the head and gives the body to the flight's look.
TouristFigure AddTouristLook(GameObject& o, Color color) {
  Scene& scene = o.scene();
  auto& look = o.AddComponent<NpcStateLook>();
  look.ownColor = color;
  look.drownedColor = pal::kDrowned;
  look.swimRingColor = pal::kSwimRing;
  look.alarmFrom = pal::kAlarmFrom;
  look.alarmTo = pal::kAlarmTo;

  GameObject& halo = scene.CreateObject("DrownedHalo", &o);
  look.drownedHalo =
      &AddShape(halo, ShapeKind::Circle, {shapes::kDrownedHalo, shapes::kDrownedHalo}, pal::kDrownedHalo, 8);
  // The halo and the two rings start invisible through their visible flag, so their objects stay
  // active. They hang on the root, not the body, and so do not follow the body's own scale.
  look.drownedHalo->visible = false;
  GameObject& ring = scene.CreateObject("SwimRing", &o);
  look.swimRing = &AddShape(ring, ShapeKind::Ring, {1.9f, 1.9f}, pal::kSwimRing, 9);
  look.swimRing->visible = false;
  GameObject& alarm = scene.CreateObject("AlarmRing", &o);
  auto& alarmShape = AddShape(alarm, ShapeKind::Ring, {shapes::kAlarmRing, shapes::kAlarmRing}, pal::kAlarmFrom, 9);
  alarmShape.ringThickness = 0.28f;
  alarmShape.visible = false;
  look.alarmRing = &alarmShape;

  GameObject& bodyObject = scene.CreateObject("Body", &o);
  look.body = &AddShape(bodyObject, ShapeKind::Circle, {shapes::kSwimmerBody, shapes::kSwimmerBody}, color, 10);
  // A head, skin-toned, makes the top-down figure read as a person.
  GameObject& head = scene.CreateObject("Head", &bodyObject);
  head.transform().SetLocalPosition({0, 0, 0.15f});
  look.head = &AddShape(head, ShapeKind::Circle, {shapes::kSwimmerHead, shapes::kSwimmerHead}, pal::kSkin, 11);

  // Both arms up over the head, hands open: only while calling for help.
  GameObject& arms = scene.CreateObject("RaisedArms", &o);
  // Mirrors one arm about the middle: the left at x = -0.42 turned by -25 degrees, the right at
  // 0.42 turned by 25. The hand sits at 0.42 along an arm whose half length is 0.375, so it covers
  // the arm's end.
  for (float side : {-1.0f, 1.0f}) {
    GameObject& arm = scene.CreateObject("Arm", &arms);
    arm.transform().SetLocalPosition({side * 0.42f, 0, 0.55f});
    arm.transform().SetLocalRotation(Quat::Euler(0, side * 25.0f, 0));
    AddShape(arm, ShapeKind::Rect, {0.2f, 0.75f}, color, 12);
    GameObject& hand = scene.CreateObject("Hand", &arm);
    hand.transform().SetLocalPosition({0, 0, 0.42f});
    AddShape(hand, ShapeKind::Circle, {0.3f, 0.3f}, pal::kSkin, 13);
  }
  // Switching the parent hides both arms and both hands at once.
  arms.SetActive(false);
  look.raisedArms = &arms;
  return {&bodyObject, &head};
}

// A coin: round gold, a darker rim and a white glint.
void AddCoinLook(GameObject& o, int order) {
  AddShape(o, ShapeKind::Circle, {shapes::kCoin, shapes::kCoin}, pal::kGold, order);
  GameObject& rim = o.scene().CreateObject("Rim", &o);
  AddShape(rim, ShapeKind::Ring, {shapes::kCoin, shapes::kCoin}, pal::kGoldRim, order + 1).ringThickness = 0.11f;
  GameObject& glint = o.scene().CreateObject("Glint", &o);
  glint.transform().SetLocalPosition({-0.14f, 0, 0.14f});
  AddShape(glint, ShapeKind::Circle, {0.18f, 0.18f}, pal::kGlint, order + 2);
}

// The NPC presentation's own colours, from the palette (red is the lifeguard's, gold the coins').
constexpr Color kEyeColor = pal::kEye;
constexpr Color kLifebuoyWhite = pal::kLifebuoyWhite;
constexpr Color kLifebuoyBand = pal::kLifebuoyBand;
constexpr Color kSplashColor = pal::kSplash;
constexpr Color kSparkleColor = pal::kSparkle;
constexpr Color kBubbleColor = pal::kBubble;
constexpr Color kBubbleRim = pal::kBubbleRim;

// Two open eyes (dots) and two shut ones (dashes) on the head, seen from above.
void AddEyes(GameObject& head, EyelidsSwitcher& eyes) {
  // Both pairs sit at the same two places under separate parents, so that a blink is just a matter
  // of which parent is active. The figure starts with its eyes open.
  Scene& scene = head.scene();
  GameObject& opened = scene.CreateObject("EyesOpen", &head);
  GameObject& closed = scene.CreateObject("EyesClosed", &head);
  for (float x : {-0.12f, 0.12f}) {
    GameObject& dot = scene.CreateObject("Eye", &opened);
    dot.transform().SetLocalPosition({x, 0, 0.08f});
    AddShape(dot, ShapeKind::Circle, {0.15f, 0.15f}, kEyeColor, 12);
    GameObject& lid = scene.CreateObject("Lid", &closed);
    lid.transform().SetLocalPosition({x, 0, 0.08f});
    AddShape(lid, ShapeKind::Rect, {0.2f, 0.07f}, kEyeColor, 12);
  }
  closed.SetActive(false);
  eyes._opened = &opened;
  eyes._closed = &closed;
}

// A speech bubble up and to the right of the head: a world-space panel with one emoji.
void AddSpeechBubble(GameObject& o, NPCSpeakingComponent& speech) {
  Scene& scene = o.scene();
  GameObject& bubble = scene.CreateObject("SpeechBubble", &o);
  auto& canvas = bubble.AddComponent<Canvas>();
  canvas.renderMode = CanvasRenderMode::WorldSpace;
  // At 0.01 world units per canvas unit, the 150 by 130 panel is 1.5 by 1.3 in the world, and the
  // text at size 100 is one unit high.
  canvas.worldUnitsPerUnit = 0.01f;
  auto& rect = bubble.AddComponent<RectTransform>();
  rect.sizeDelta = {150, 130};
  // A negative pivot puts the anchor point outside the panel, to its lower left. The panel starts
  // 0.05 * 150 = 7.5 units to the right of that point and 0.25 * 130 = 32.5 above it, or 0.075 and
  // 0.325 in the world.
  rect.pivot = {-0.05f, -0.25f};  // beside the head, clear of the body
  // A dark rim round a white card reads on the sand and on the water alike.
  auto& rim = bubble.AddComponent<Image>();
  rim.color = kBubbleRim;
  rim.raycastTarget = false;
  GameObject& card = scene.CreateObject("Card", &bubble);
  card.AddComponent<RectTransform>().StretchToParent();
  // On a stretched rectangle the size is a difference from the parent, so -14 leaves 7 units of
  // rim on each side. It is set after the stretch so that it adjusts the stretched card.
  card.GetComponent<RectTransform>()->sizeDelta = {-14, -14};
  auto& fill = card.AddComponent<Image>();
  fill.color = kBubbleColor;
  fill.raycastTarget = false;
  GameObject& text = scene.CreateObject("Emoji", &bubble);
  text.AddComponent<RectTransform>().StretchToParent();
  auto& label = text.AddComponent<Label>();
  label.fontSize = 100;
  label.color = kEyeColor;
  label.wordWrap = false;
  speech.dialogParent = &bubble;
  speech.dialogText = &label;
}

// The NPC's own lifebuoy, hidden until it is thrown, and the small volume the booster aims at.
void AddLifebuoy(GameObject& o, NPCLifebuoyComponent& lifebuoy) {
  Scene& scene = o.scene();
  GameObject& model = scene.CreateObject("Lifebuoy", &o);
  model.transform().SetLocalPosition({0, 0.4f, 0});
  // One colour holder for the whole buoy. It is handed over below as the component's mesh
  // renderer, so that a fade can work on this single object.
  auto& material = model.AddComponent<MaterialColor>();
  material.SetColor(NPCLifebuoyComponent::kColorProperty, Color::White());
  auto& tube = AddShape(model, ShapeKind::Ring, {1.55f, 1.55f}, kLifebuoyWhite, 14);
  tube.ringThickness = 0.36f;
  // Four bands across the tube, all on the model itself so the fade takes them along.
  const float r = 0.6f;
  for (Vec3 at : {Vec3{r, 0, 0}, Vec3{-r, 0, 0}, Vec3{0, 0, r}, Vec3{0, 0, -r}}) {
    // Bands on the x axis are long in x and those on the z axis long in z, so each one crosses the
    // tube. Their length of 0.4 covers its thickness of 0.36.
    const bool across = at.x != 0;
    auto& band = AddShape(model, ShapeKind::Rect, across ? Vec2{0.4f, 0.22f} : Vec2{0.22f, 0.4f}, kLifebuoyBand, 15);
    band.offset = at;
  }
  model.SetActive(false);

  // Kept on a child because it needs a layer of its own, apart from the swimmer's. It points back
  // to the lifebuoy component, so whatever finds the collider can reach the swimmer it belongs to.
  // Like the model, it starts switched off.
  GameObject& target = scene.CreateObject("LifebuoyTarget", &o);
  target.SetLayer(Layers::LifebuoyColliderNPC);
  auto& volume = target.AddComponent<SphereCollider>();
  volume.isTrigger = true;
  volume.radius = 0.8f;
  target.AddComponent<NPCLifebuoyCollider>().npcLifebuoyComponent = &lifebuoy;
  target.SetActive(false);

  lifebuoy.meshRenderer = &material;
  lifebuoy.lifebuoyVisible = &model;
  lifebuoy.lifebuoyCollider = &target;
}

// The four swimmers differ just in name and colour; body, behaviour and rescue values come from
// here. The rescue layout is passed by reference but captured by copy, because the function runs
// later, when the caller's layout may be gone.
ObjectTemplate MakeTourist(std::string name, Color color, const RescueLayout& rescue) {
  return {name, [color, rescue](GameObject& o) {
            o.SetLayer(Layers::NPC);
            auto& agent = o.AddComponent<NavMeshAgent>();
            agent.SetRadius(0.45f);
            agent.SetHeight(1.8f);
            auto& npc = o.AddComponent<NPCController>();
            npc.navMeshAgent = &agent;
            npc.npcData = Resources::Get().Load<NPCParameters_Data>("NPCParameters_Data");
            // The contact volume reaches from the sea floor far out (8 deep) up past the surface, so
            // the lifeguard swimming at the surface touches a swimmer however deep it stands.
            auto& contact = o.AddComponent<CapsuleCollider>();
            contact.isTrigger = true;
            contact.radius = 0.6f;
            contact.height = 18.0f;
            // With a height of 18 around 0.9, the volume runs from -8.1 to 9.9 relative to the
            // swimmer's root. Raising the centre without adding height would lose depth at the
            // bottom.
            contact.center = {0, 0.9f, 0};
            // The flight ashore: a high arc whose end the drowned agent hears as its landing.
            auto& flight = o.AddComponent<GravityMotionSequence>();
            flight._minTime = rescue.throwMinTime;
            flight._maxTime = rescue.throwMaxTime;
            flight._minDistance = rescue.throwMinDistance;
            flight._maxDistance = rescue.throwMaxDistance;
            flight._maxYPoint = rescue.throwMaxYPoint;
            // Each key is time, value, slope in and slope out. The height leaves 0 steeply, levels
            // off at its peak of 1 halfway through, and comes down to 0.1 at the end.
            flight.curveY = AnimationCurve({{0.0f, 0.0f, 0, 2.5f}, {0.5f, 1.0f, 0, 0}, {1.0f, 0.1f, -2.5f, 0}});
            o.AddComponent<DrownedAgent>();
            o.AddComponent<SavedNPCStatistics>();

            const TouristFigure figure = AddTouristLook(o, color);
            GameObject& bodyObject = *figure.body;
            GameObject& head = *figure.head;
            // Thrown ashore, it grows with its height and casts a shadow.
            GameObject& shadowObject = o.scene().CreateObject("Shadow", &o);
            auto& shadow = AddShape(shadowObject, ShapeKind::Circle, {1.2f, 1.2f}, pal::kAirShadow, 8);
            shadow.visible = false;
            auto& airborne = o.AddComponent<AirborneLook>();
            airborne.flight = &flight;
            // The body and not the root is the figure here, so what the flight does to the
            // figure's size leaves the contact volume and the swimmer's other children as they
            // are.
            airborne.figure = &bodyObject;
            airborne.shadow = &shadow;

            o.AddComponent<NPCAnimatorController>().npcController = &npc;
            // The eyes and the sparkle of a reanimation hang under the head's switcher.
            auto& eyes = head.AddComponent<EyelidsSwitcher>();
            eyes._npcController = &npc;
            AddEyes(head, eyes);
            GameObject& sparkleObject = o.scene().CreateObject("ReanimationSparkle", &head);
            auto& sparkle = sparkleObject.AddComponent<ParticleEffect>();
            sparkle.loop = false;
            sparkle.duration = 0.5f;
            // No steady stream, just one burst of 14, which fits under the limit of 16. The object
            // starts inactive, so the burst does not go off when the swimmer is made.
            sparkle.emissionRate = 0;
            sparkle.burstCount = 14;
            sparkle.lifetime = 0.8f;
            sparkle.startSpeed = 2.2f;
            sparkle.startSize = 0.2f;
            sparkle.color = kSparkleColor;
            sparkle.maxParticles = 16;
            sparkleObject.SetActive(false);

            GameObject& splashObject = o.scene().CreateObject("DrowningSplash", &o);
            auto& splash = splashObject.AddComponent<ParticleEffect>();
            // At 18 a second, each living 0.6 seconds, about 11 drops are in the air at a time.
            // The opening burst adds 6, so the limit of 24 is not reached.
            splash.emissionRate = 18;
            splash.burstCount = 6;
            splash.lifetime = 0.6f;
            splash.startSpeed = 1.8f;
            splash.startSize = 0.22f;
            splash.color = kSplashColor;
            splash.maxParticles = 24;
            auto& particles = o.AddComponent<NPCParticleController>();
            particles.controller = &npc;
            particles.particles.push_back(&splashObject);

            auto& speech = o.AddComponent<NPCSpeakingComponent>();
            speech.controller = &npc;
            AddSpeechBubble(o, speech);

            AddLifebuoy(o, o.AddComponent<NPCLifebuoyComponent>());
            o.AddComponent<MoneyComponentNPC>();
            o.AddComponent<DorwnedNpcIdleIndicatorResolver>().drownedNPCDirectionIndicatorPrefab =
                DrownedIndicatorTemplate();
            AddSharkCompanion(o);
            // The lookup must follow AddSharkCompanion, which equips the swimmer for sharks; made
            // earlier, it would find nothing and leave the pointer null.
            npc.npcSharkController = o.GetComponent<NPCSharkController>();
          }};
}

}  // namespace

namespace {
// Named once because two places must agree: Make files the swimmer under this name, and Tourist
// turns an older name into it.
const std::string kVioletName = "Tourist_Violet";
const std::string kGreenName = "Tourist_Green";
}  // namespace

// Nothing is created in a scene here. Each entry is a recipe, and the lambdas run when a template
// is used to make an object.
BeachTemplates BeachTemplates::Make(const RescueLayout& rescue, const ClinicLayout& clinic) {
  BeachTemplates t;
  t.tourists.push_back(MakeTourist(kVioletName, pal::kSwimmerViolet, rescue));
  t.tourists.push_back(MakeTourist("Tourist_Teal", pal::kSwimmerTeal, rescue));
  t.tourists.push_back(MakeTourist(kGreenName, pal::kSwimmerGreen, rescue));
  t.tourists.push_back(MakeTourist("Tourist_Brown", pal::kSwimmerBrown, rescue));
  t.medic = {"Medic", [clinic](GameObject& o) {
               auto& agent = o.AddComponent<NavMeshAgent>();
               agent.SetRadius(0.45f);
               agent.SetHeight(1.8f);
               o.AddComponent<Animator>();
               o.AddComponent<MedicineAgent>();
               o.AddComponent<StateMachineAgent>()._speed = clinic.medicSpeed;
               // A white coat with a green cross: no colour of the game's signals.
               AddShape(o, ShapeKind::Circle, {1.25f, 1.25f}, pal::kMedicCoat, 12);
               // Two bars of 0.7 by 0.22, one turned against the other, make the cross. Having the
               // same colour and draw order, they show no seam where they overlap.
               GameObject& bar = o.scene().CreateObject("CrossBar", &o);
               AddShape(bar, ShapeKind::Rect, {0.7f, 0.22f}, pal::kMedicCross, 13);
               GameObject& post = o.scene().CreateObject("CrossPost", &o);
               AddShape(post, ShapeKind::Rect, {0.22f, 0.7f}, pal::kMedicCross, 13);
             }};
  t.coin = {"Coin", [](GameObject& o) {
              o.SetLayer(Layers::MoneyCollider);
              o.AddComponent<Animator>();
              auto& c = o.AddComponent<SphereCollider>();
              c.isTrigger = true;
              c.radius = 0.45f;
              auto& coin = o.AddComponent<MoneyFlyingComponent>();
              coin.maxMovementHeight = 2.0f;
              GameObject& coinShadow = o.scene().CreateObject("Shadow", &o);
              // Drawn at 29, directly below the coin's lowest shape at 30, and hidden until
              // AirborneLook shows it.
              auto& shade = AddShape(coinShadow, ShapeKind::Circle, {0.7f, 0.7f}, pal::kAirShadow, 29);
              shade.visible = false;
              auto& airborne = o.AddComponent<AirborneLook>();
              airborne.coin = &coin;
              // The gold disc is drawn on the coin's own object, so that object is the figure; a
              // swimmer has a separate body for this.
              airborne.figure = &o;
              airborne.shadow = &shade;
              AddCoinLook(o, 30);
            }};
  // Has the look of a coin but no collider, layer or money component, so it cannot be picked up
  // like a dropped one.
  t.spendingCoin = {"SpendingCoin", [](GameObject& o) { AddCoinLook(o, 40); }};
  return t;
}

// Older names are translated first, so "Tourist_Coral" finds the violet swimmer and "Tourist_Sun"
// the green one. An unknown name gives null. The pointer leads into the tourists list, so it must
// not be kept beyond this object or past a change to that list.
const ObjectTemplate* BeachTemplates::Tourist(const std::string& name) const {
  // Layouts written before the swimmers took their signal-free colours still name the old ones.
  const std::string& wanted = name == "Tourist_Coral" ? kVioletName : name == "Tourist_Sun" ? kGreenName : name;
  for (auto& t : tourists)
    if (t.name == wanted) return &t;
  return nullptr;
}

namespace {

// The outfit pieces by hero level, drawn on the turning model (it faces +z). Colours stay the
// lifeguard's own (red, white, the yellow tube) or plain kit colours; never gold or grey.
constexpr Color kKitYellow = Color::FromBytes(253, 216, 53);
constexpr Color kKitRed = Color::FromBytes(229, 57, 53);
constexpr Color kKitNavy = Color::FromBytes(26, 35, 126);
constexpr Color kKitBlue = Color::FromBytes(2, 119, 189);
constexpr Color kKitRope = Color::FromBytes(255, 248, 225);
constexpr Color kKitGlass = Color::FromBytes(128, 222, 234);
constexpr Color kKitDark = Color::FromBytes(33, 33, 33);

// An empty holder placed relative to the turning model. Shapes are added to it with Part, so
// switching this one object shows or hides the whole piece.
GameObject& Piece(GameObject& model, const char* name, Vec3 at) {
  GameObject& o = model.scene().CreateObject(name, &model);
  o.transform().SetLocalPosition(at);
  return o;
}

// Adds one more shape to the same object instead of a child, which is why it takes an offset. A
// pair of flippers is two parts of one piece at x = -0.25 and 0.25.
ShapeRenderer& Part(GameObject& piece, ShapeKind kind, Vec2 size, Vec3 offset, Color color, int order) {
  auto& shape = piece.AddComponent<ShapeRenderer>();
  shape.kind = kind;
  shape.size = size;
  shape.offset = offset;
  shape.color = color;
  shape.drawOrder = order;
  return shape;
}

// Builds the pieces for both surroundings and lists them for the upgrades controller. The
// controller also gets the water agent, so it has a source for whether the lifeguard is on the
// ground or in the sea.
void AddOutfit(GameObject& o, GameObject& model, AgentInWaterController& water) {
  auto& outfit = o.AddComponent<PlayerUpgradeObjectsController>();
  outfit.waterAgent = &water;
  auto add = [&](PlayerVisaulUpgrades type, GameObject* ground, GameObject* sea) {
    UpgradeVisibleObject piece;
    piece.groundObject = ground;
    piece.waterObject = sea;
    // The enum's numeric value doubles as the hero level that unlocks the piece, so reordering
    // PlayerVisaulUpgrades would move the outfit to other levels.
    piece.levelToUnlock = static_cast<int>(type);
    piece.upgradeType = type;
    outfit.upgradesList.push_back(piece);
  };
  using enum PlayerVisaulUpgrades;

  GameObject& can = Piece(model, "RescueCan", {0.85f, 0, 0.1f});  // held in the right hand
  Part(can, ShapeKind::Rect, {0.34f, 0.9f}, {}, kKitRed, 23);
  Part(can, ShapeKind::Rect, {0.36f, 0.14f}, {}, Color::White(), 24);
  GameObject& towed = Piece(model, "TowedBuoy", {0, 0, -1.5f});  // towed behind when swimming
  Part(towed, ShapeKind::Ring, {0.9f, 0.9f}, {}, kKitRed, 17).ringThickness = 0.24f;
  add(RescueBouy, &can, &towed);

  GameObject& rope = Piece(model, "RopeCoil", {-0.8f, 0, -0.1f});
  Part(rope, ShapeKind::Ring, {0.55f, 0.55f}, {}, kKitRope, 23).ringThickness = 0.12f;
  // A null sea object means that the piece has no form for the water. Rope, vest, belt, mask and
  // tube are listed this way; the other four have one object for each surrounding.
  add(Rope, &rope, nullptr);

  GameObject& vest = Piece(model, "LifeVest", {});
  Part(vest, ShapeKind::Ring, {1.45f, 1.45f}, {}, kKitYellow, 21).ringThickness = 0.26f;
  add(LifeVest, &vest, nullptr);

  GameObject& belt = Piece(model, "Belt", {0, 0, -0.25f});
  Part(belt, ShapeKind::Rect, {1.5f, 0.2f}, {}, kKitNavy, 22);
  add(Belt, &belt, nullptr);

  GameObject& feet = Piece(model, "Flippers", {0, 0, -0.75f});
  Part(feet, ShapeKind::Rect, {0.26f, 0.45f}, {-0.25f, 0, 0}, kKitBlue, 18);
  Part(feet, ShapeKind::Rect, {0.26f, 0.45f}, {0.25f, 0, 0}, kKitBlue, 18);
  GameObject& fins = Piece(model, "FlipperFins", {0, 0, -1.05f});
  Part(fins, ShapeKind::Rect, {0.42f, 0.7f}, {-0.3f, 0, 0}, kKitBlue, 17);
  Part(fins, ShapeKind::Rect, {0.42f, 0.7f}, {0.3f, 0, 0}, kKitBlue, 17);
  // Short feet on land and longer fins in the sea. The fins also sit further back, at -1.05
  // instead of -0.75, so they reach out behind the swimming figure.
  add(Flippers, &feet, &fins);

  GameObject& mask = Piece(model, "Mask", {0, 0, 0.42f});
  Part(mask, ShapeKind::Rect, {0.62f, 0.24f}, {}, kKitGlass, 23);
  add(Mask, &mask, nullptr);

  GameObject& tube = Piece(model, "Tube", {});
  Part(tube, ShapeKind::Ring, {2.1f, 2.1f}, {}, kKitYellow, 18).ringThickness = 0.32f;
  add(Tube, &tube, nullptr);

  GameObject& pack = Piece(model, "TorpedoPack", {0, 0, -0.55f});
  Part(pack, ShapeKind::Rect, {0.34f, 0.9f}, {}, kKitYellow, 18);
  GameObject& torpedo = Piece(model, "Torpedo", {0, 0, 1.35f});  // pulled along ahead in the sea
  Part(torpedo, ShapeKind::Rect, {0.45f, 1.2f}, {}, kKitYellow, 23);
  Part(torpedo, ShapeKind::Rect, {0.47f, 0.16f}, {0, 0, 0.3f}, kKitRed, 24);
  add(Torpedo, &pack, &torpedo);

  GameObject& jets = Piece(model, "TurboJets", {0, 0, -0.6f});
  Part(jets, ShapeKind::Circle, {0.32f, 0.32f}, {-0.3f, 0, 0}, kKitDark, 18);
  Part(jets, ShapeKind::Circle, {0.32f, 0.32f}, {0.3f, 0, 0}, kKitDark, 18);
  GameObject& propeller = Piece(model, "TurboPropeller", {0, 0, -1.25f});
  Part(propeller, ShapeKind::Ring, {0.8f, 0.8f}, {}, Color::White(), 17).ringThickness = 0.14f;
  add(Turbo, &jets, &propeller);

  // Lies at the same place as the mask and is kept outside the upgrades list, so the loop below
  // leaves it showing. The controller gets it through a field of its own.
  GameObject& sunglasses = Piece(model, "Sunglasses", {0, 0, 0.42f});
  Part(sunglasses, ShapeKind::Rect, {0.58f, 0.18f}, {}, kKitDark, 23);
  outfit.sunglasses = &sunglasses;
  // The lifeguard starts without any upgrade piece. Each pointer is tested because a piece may
  // lack its sea object.
  for (const auto& piece : outfit.upgradesList) {
    if (GameObject* g = piece.groundObject.Get()) g->SetActive(false);
    if (GameObject* w = piece.waterObject.Get()) w->SetActive(false);
  }
}

// The boosters: the speed trail (foam in the sea, sand dust on land), the power aura, the lifebuoy.
void AddBoosters(GameObject& o, GameObject& model) {
  Scene& scene = o.scene();
  // Both trails are children of the model, so they stay behind the lifeguard whichever way it
  // turns. They start inactive and are handed to the booster in matching pairs of object and
  // particles.
  auto& speed = o.AddComponent<PlayerSpeedUpBooster>();
  // Speed lines behind the lifeguard: a wake fading with distance, edged by two bright streaks.
  auto trail = [&](const char* name, Color streak, Color puff) -> GameObject& {
    GameObject& t = scene.CreateObject(name, &model);
    // Three rectangles follow one another from z = -0.7 to -3.7, each 0.2 narrower than the last:
    // 0.95, 0.75 and 0.55 wide. Their opacity falls to 70% and 40% of the first, so an alpha of
    // 150 becomes 105 and then 60.
    for (int i = 0; i < 3; ++i) {
      Color c = streak;
      c.a *= 1.0f - 0.3f * i;
      Part(t, ShapeKind::Rect, {0.95f - 0.2f * i, 1.0f}, {0, 0, -1.2f - 1.0f * i}, c, 16);
    }
    Part(t, ShapeKind::Rect, {0.13f, 2.6f}, {-0.72f, 0, -1.9f}, Color::White(), 16);
    Part(t, ShapeKind::Rect, {0.13f, 2.6f}, {0.72f, 0, -1.9f}, Color::White(), 16);
    auto& puffs = t.AddComponent<ParticleEffect>();
    puffs.playOnAwake = false;
    puffs.emissionRate = 30;
    puffs.lifetime = 0.7f;
    puffs.startSpeed = 0.4f;
    puffs.startSize = 0.35f;
    puffs.color = puff;
    t.SetActive(false);
    return t;
  };
  GameObject& foam = trail("SpeedTrailSea", Color::FromBytes(255, 255, 255, 150), Color::FromBytes(255, 255, 255, 210));
  GameObject& dust =
      trail("SpeedTrailSand", Color::FromBytes(255, 255, 255, 140), Color::FromBytes(224, 192, 136, 220));
  // Reached and unreached refer to the condition set below, being in the water. Reached therefore
  // gets the foam and unreached the sand dust; the particle lists must follow the same split.
  speed._reachedTrail = &foam;
  speed._unreachedTrail = &dust;
  speed._reachedParticleSystem.push_back(foam.GetComponent<ParticleEffect>());
  speed._unreachedParticleSystem.push_back(dust.GetComponent<ParticleEffect>());
  speed._condition = &o.AddComponent<PlayerInWaterCondition>();

  auto& power = o.AddComponent<PlayerPowerUpBooster>();
  // A child of the root and not of the model, since a round aura has no need to turn. Orders 14
  // and 15 keep it below the lifeguard's body at 20.
  GameObject& aura = scene.CreateObject("PowerAura", &o);
  Part(aura, ShapeKind::Ring, {3.4f, 3.4f}, {}, Color::FromBytes(229, 57, 53, 220), 15).ringThickness = 0.3f;
  Part(aura, ShapeKind::Circle, {3.2f, 3.2f}, {}, Color::FromBytes(229, 57, 53, 60), 14);
  aura.SetActive(false);
  power._unreachedTrail = &aura;

  o.AddComponent<PlayerLifebuoyBooster>();
}

// The lifeguard from above: larger than anyone, red with a white stripe, a yellow rescue tube
// over the shoulder and a white marker ahead showing where it faces.
void AddLifeguardLook(GameObject& model) {
  Scene& scene = model.scene();
  // The lengths that must follow the body's size are worked out from this diameter, so a change to
  // the shared constant carries over to the shoulders, the stripe and the facing marker.
  const float body = shapes::kLifeguardBody;
  GameObject& tube = scene.CreateObject("Tube", &model);
  tube.transform().SetLocalPosition({0.78f, 0, -0.1f});
  AddShape(tube, ShapeKind::Rect, {0.36f, 1.2f}, pal::kLifeguardTube, 19);
  // Each cap is as wide as the tube, 0.36, and is centred on one end of its 1.2 length, which
  // rounds the ends.
  for (float end : {-0.6f, 0.6f}) {
    GameObject& cap = scene.CreateObject("TubeEnd", &tube);
    cap.transform().SetLocalPosition({0, 0, end});
    AddShape(cap, ShapeKind::Circle, {0.36f, 0.36f}, pal::kLifeguardTube, 19);
  }
  GameObject& shoulders = scene.CreateObject("Shoulders", &model);
  AddShape(shoulders, ShapeKind::Rect, {body * 1.05f, 0.55f}, pal::kLifeguardShade, 19);
  AddShape(model, ShapeKind::Circle, {body, body}, pal::kLifeguard, 20);
  GameObject& stripe = scene.CreateObject("Stripe", &model);
  stripe.transform().SetLocalPosition({0, 0, -0.35f});
  AddShape(stripe, ShapeKind::Rect, {body * 0.86f, 0.22f}, pal::kLifeguardStripe, 21);
  GameObject& head = scene.CreateObject("Head", &model);
  head.transform().SetLocalPosition({0, 0, 0.2f});
  AddShape(head, ShapeKind::Circle, {0.7f, 0.7f}, pal::kSkin, 22);
  GameObject& facing = scene.CreateObject("Facing", &model);
  // The marker is centred 0.25 beyond the body's edge. Turned by 45 degrees, its 0.38 square
  // reaches about 0.27 each way along z, so its rear corner just touches the body.
  facing.transform().SetLocalPosition({0, 0, body * 0.5f + 0.25f});
  facing.transform().SetLocalRotation(Quat::Euler(0, 45, 0));
  AddShape(facing, ShapeKind::Rect, {0.38f, 0.38f}, pal::kLifeguardStripe, 22);
}

}  // namespace

// Puts the movement parts on the root, and the drawn figure with the rescue rig on a child that
// turns. The order of building follows the pointers: the animator, the water effects, the input
// and the speed exist before the controllers that receive them, and the outfit comes after the
// water agent it needs.
ObjectTemplate MakeLifeguardTemplate(const LifeguardLook& look) {
  return {"Lifeguard", [look](GameObject& o) {
            Scene& scene = o.scene();
            o.SetTag("Player");
            o.SetLayer(Layers::Player);
            auto& body = o.AddComponent<Rigidbody>();
            body.useGravity = true;
            auto& capsule = o.AddComponent<CapsuleCollider>();
            // The root is at the feet: a height of 1.8 around 0.9 runs from 0 to 1.8.
            capsule.radius = 0.5f;
            capsule.height = 1.8f;
            capsule.center = {0, 0.9f, 0};

            // The model turns; the root only moves.
            GameObject& model = scene.CreateObject("Model", &o);
            auto& animator = model.AddComponent<Animator>();
            AddLifeguardLook(model);

            // Holds the ring and the wake together, so the water agent can show or hide both by
            // switching this object. It starts off because the lifeguard starts out of the water
            // as far as the effects are concerned.
            GameObject& vfx = scene.CreateObject("WaterVFX", &o);
            auto& ring = AddShape(vfx, ShapeKind::Ring, {2.2f, 2.2f}, pal::kWakeRing, 18);
            ring.ringThickness = 0.22f;
            auto& wake = vfx.AddComponent<ParticleEffect>();
            wake.emissionRate = 14;
            wake.lifetime = 0.8f;
            wake.startSpeed = 1.2f;
            wake.startSize = 0.25f;
            wake.color = pal::kWake;
            vfx.SetActive(false);
            GameObject& splashObject = scene.CreateObject("ShallowSplash", &o);
            auto& splash = splashObject.AddComponent<ParticleEffect>();
            // This object stays active, unlike the wake's, so the splash has to be kept from
            // starting on its own until it is played.
            splash.playOnAwake = false;
            splash.emissionRate = 10;
            splash.lifetime = 0.5f;
            splash.startSpeed = 1.6f;
            splash.startSize = 0.2f;
            splash.color = pal::kShallowSplash;

            auto& input = o.AddComponent<PlayerUserInputController>();
            // Pixels of drag: a short dead zone, full speed a thumb's width out.
            input.minTouchDistance = 8;
            input.maxTouchDistance = 70;
            auto& speed = o.AddComponent<SpeedParameter>();
            auto& controller = o.AddComponent<PlayerController>();
            controller._animator = &animator;
            controller._playerUserInputController = &input;
            controller._rotatingSpeed = 540;
            auto& water = o.AddComponent<AgentInWaterController>();
            water._slowYPosition = look.slowYPosition;
            water._swimYPosition = look.swimYPosition;
            water.animator = &animator;
            water._rigidbody = &body;
            water._speedParameter = &speed;
            water._waterVFX = &vfx;
            o.AddComponent<PlayerParametersContainer>();
            auto& bounds = o.AddComponent<KeepInsideArea>();
            // Half the drawn diameter and not the capsule's 0.5, so that the limits apply to the
            // figure as the player sees it.
            bounds.bodyRadius = shapes::kLifeguardBody * 0.5f;
            bounds.min = look.areaMin;
            bounds.max = look.areaMax;
            auto& particles = o.AddComponent<PlayerWaterParticles>();
            // Deep and shallow water have separate lists: the wake belongs to swimming and the
            // splash to wading.
            particles.waterParticles.push_back(&wake);
            particles.semiWaterParticles.push_back(&splash);

            // A separate object because an object has one layer, and the root's is already the
            // player's. The trigger's radius of 0.6 is a little larger than the solid capsule's
            // 0.5, so contact is noticed just before the bodies meet.
            GameObject& interaction = scene.CreateObject("InteractionCollider", &o);
            interaction.SetLayer(Layers::PlayerInteractionCollider);
            auto& sensor = interaction.AddComponent<SphereCollider>();
            sensor.isTrigger = true;
            sensor.radius = 0.6f;
            auto& fill = interaction.AddComponent<Image>();
            fill.type = ImageType::Filled;
            interaction.AddComponent<PlayerInteractionCollider>().filledImage = &fill;

            auto& collector = o.AddComponent<MoneyPlayerCollecter>();
            // Far wider than the body, so coins are noticed from a distance and need not be
            // stepped on. The root is the target they are drawn to.
            collector.sphereCastRadius = 2.5f;
            collector.targetTrans = &o;

            // The rescue rig turns with the model, so its throws land ahead of the lifeguard. Agents
            // are drawn to a point behind it, then trail in a chain.
            GameObject& rig = scene.CreateObject("RescueRig", &model);
            GameObject& carry = scene.CreateObject("DrawnIn", &rig);
            GameObject& place = scene.CreateObject("DrownedPlace", &rig);
            // One unit behind the model along its facing, since the model looks along +z. As a
            // child of the rig it swings round when the lifeguard turns.
            place.transform().SetLocalPosition({0, 0, -1});
            auto& stack = rig.AddComponent<DrownedStackController>();
            // The root is given as owner although the stack lives on the turning rig, so the chain
            // is tied to the object that actually moves.
            stack._owner = &o;
            stack._space = look.rescue.chainSpace;
            stack._yPos = look.rescue.chainY;
            auto& puller = rig.AddComponent<DrownedPuller>();
            puller._animator = &animator;
            puller._startThrowingYPos = look.rescue.startThrowingYPos;
            // Distance, step and angle together spread the landing places, so several people
            // thrown from one chain need not come down on the same spot.
            puller._minDistance = look.rescue.landingMinDistance;
            puller._distanceStep = look.rescue.landingDistanceStep;
            puller._angle = look.rescue.landingAngle;
            auto& rescuer = rig.AddComponent<RescuerAgent>();
            rescuer._parent = &carry;
            rescuer._drownedPlace = &place;
            rescuer._drownedPuller = &puller;
            rescuer._animator = &animator;
            auto& line = rig.AddComponent<LineRenderer>();
            line.width = 0.18f;
            line.color = pal::kChainRope;
            // Below the swimmers' bodies at 10 and the lifeguard's at 20, so the rope appears to
            // run underneath the people it joins.
            line.drawOrder = 8;
            auto& rope = rig.AddComponent<RopeForDrownedNPCController>();
            rope.playerTransform = &o;
            rope.lineRenderer = &line;
            rope.drownedStackController = &stack;
            rope.offset = look.rescue.ropeOffset;

            // Comes last because it needs both the finished model to hang pieces on and the water
            // agent. The boosters likewise hang their trails on the model.
            AddOutfit(o, model, water);
            AddBoosters(o, model);
          }};
}

}  // namespace tw::content
