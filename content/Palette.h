#pragma once
#include "platform/math/Vec.h"
#include "platform/presentation/Color.h"

// The beach's look in one place: every colour the game draws with and the sizes of the shapes
// that tell its states apart. Colour owns meaning here: red is only the lifeguard's, gold only
// money's, the pulsing red-white ring only a drowning swimmer's, grey bodies only the drowned.
// Change the look here; no behaviour needs touching.
namespace tw::content::palette {

// The lifeguard: red with a white stripe and a yellow tube, larger than anyone else.
inline constexpr Color kLifeguard = Color::FromBytes(0xE5, 0x39, 0x35);
inline constexpr Color kLifeguardShade = Color::FromBytes(0xB7, 0x1C, 0x1C);
inline constexpr Color kLifeguardStripe = Color::FromBytes(0xFF, 0xFF, 0xFF);
inline constexpr Color kLifeguardTube = Color::FromBytes(0xFD, 0xD8, 0x35);
inline constexpr Color kSkin = Color::FromBytes(0xF6, 0xCE, 0xAA);

// Money: gold coins with a darker rim and a white glint.
inline constexpr Color kGold = Color::FromBytes(0xFF, 0xC1, 0x07);
inline constexpr Color kGoldRim = Color::FromBytes(0xB0, 0x78, 0x00);
inline constexpr Color kGlint = Color::FromBytes(0xFF, 0xFF, 0xFF, 0xE6);

// Alarm: a ring pulsing from white to red around a drowning swimmer.
inline constexpr Color kAlarmFrom = Color::FromBytes(0xFF, 0xFF, 0xFF);
inline constexpr Color kAlarmTo = Color::FromBytes(0xFF, 0x52, 0x52);

// Drowned: a blue-grey body on a dark halo, face down.
inline constexpr Color kDrowned = Color::FromBytes(0x90, 0xA4, 0xAE);
inline constexpr Color kDrownedHalo = Color::FromBytes(0x26, 0x32, 0x38, 0xB0);

// The shadow under anything thrown through the air.
inline constexpr Color kAirShadow = Color::FromBytes(20, 40, 60, 60);

// Ordinary holiday-makers: none of the signal colours above.
inline constexpr Color kSwimmerTeal = Color::FromBytes(0x00, 0x89, 0x7B);
inline constexpr Color kSwimmerViolet = Color::FromBytes(0x7E, 0x57, 0xC2);
inline constexpr Color kSwimmerGreen = Color::FromBytes(0x7C, 0xB3, 0x42);
inline constexpr Color kSwimmerBrown = Color::FromBytes(0x8D, 0x6E, 0x63);
inline constexpr Color kSwimRing = Color::FromBytes(0xFF, 0xFF, 0xFF, 0x8C);

// Water and sand, from the beach out to the deep.
inline constexpr Color kShallows = Color::FromBytes(0x4D, 0xD0, 0xE1);
inline constexpr Color kSea = Color::FromBytes(0x1E, 0x88, 0xE5);
inline constexpr Color kDeep = Color::FromBytes(0x15, 0x65, 0xC0);
inline constexpr Color kFoam = Color::FromBytes(0xF4, 0xFB, 0xFD);
inline constexpr Color kSand = Color::FromBytes(0xF3, 0xD9, 0xA4);
inline constexpr Color kWetSand = Color::FromBytes(0xE0, 0xC0, 0x88);

// The lifeguard's limit at sea: a rope on white and blue floats.
inline constexpr Color kLimitRope = Color::FromBytes(0xEC, 0xEF, 0xF1, 0xE6);
inline constexpr Color kLimitBuoy = Color::FromBytes(0xFF, 0xFF, 0xFF);
inline constexpr Color kLimitBuoyBand = Color::FromBytes(0x0D, 0x47, 0xA1);

// Closed zones: the ground greyed, a diagonal hatch, a rope with buoys and a padlock.
inline constexpr float kClosedDesaturate = 0.7f;  // how much of the colour goes
inline constexpr float kClosedDarken = 0.86f;
inline constexpr Color kClosedHatch = Color::FromBytes(0x54, 0x6E, 0x7A, 0x55);
inline constexpr Color kClosedRope = Color::FromBytes(0x6D, 0x4C, 0x41);
inline constexpr Color kClosedBuoy = Color::FromBytes(0xEC, 0xEF, 0xF1);
inline constexpr Color kClosedBuoyBand = Color::FromBytes(0x37, 0x47, 0x4F);
inline constexpr Color kPadlock = Color::FromBytes(0x37, 0x47, 0x4F);
inline constexpr Color kPadlockShackle = Color::FromBytes(0xB0, 0xBE, 0xC5);

// Scenery: umbrellas striped with white, towels with bands, palms with a dark crown.
inline constexpr Color kUmbrellaDefault = Color::FromBytes(0x26, 0xA6, 0x9A);
inline constexpr Color kUmbrellaIndigo = Color::FromBytes(0x5C, 0x6B, 0xC0);
inline constexpr Color kUmbrellaStripe = Color::FromBytes(0xFF, 0xFF, 0xFF);
inline constexpr Color kShadow = Color::FromBytes(0x5D, 0x40, 0x37, 0x40);
inline constexpr Color kTowelDefault = Color::FromBytes(0x29, 0x7B, 0xA0);
inline constexpr Color kTowelBand = Color::FromBytes(0xFF, 0xFF, 0xFF, 0xD0);
inline constexpr Color kPalmLeaf = Color::FromBytes(0x38, 0x8E, 0x3C);
inline constexpr Color kPalmLeafRib = Color::FromBytes(0x1B, 0x5E, 0x20);
inline constexpr Color kPalmTrunk = Color::FromBytes(0x79, 0x55, 0x48);

// Holiday-makers' details: eyes, their lifebuoy (white with a light-blue band), splashes, the
// sparkle of a reanimation, speech bubbles.
inline constexpr Color kEye = Color::FromBytes(38, 50, 56);
inline constexpr Color kLifebuoyWhite = Color::FromBytes(250, 252, 255);
inline constexpr Color kLifebuoyBand = Color::FromBytes(79, 195, 247);
inline constexpr Color kSplash = Color::FromBytes(235, 250, 255, 230);
inline constexpr Color kSparkle = Color::FromBytes(225, 245, 254, 240);
inline constexpr Color kBubble = Color::FromBytes(255, 255, 255);
inline constexpr Color kBubbleRim = Color::FromBytes(38, 50, 56, 217);

// The lifeguard's wake and splashes, and the rope of its chain.
inline constexpr Color kWakeRing = Color::FromBytes(255, 255, 255, 200);
inline constexpr Color kWake = Color::FromBytes(255, 255, 255, 200);
inline constexpr Color kShallowSplash = Color::FromBytes(220, 250, 255, 220);
inline constexpr Color kChainRope = Color::FromBytes(255, 248, 225);

// The clinic and its medics: white with a green cross, grey roof; no colour of the signals.
inline constexpr Color kClinicWall = Color::FromBytes(236, 239, 241);
inline constexpr Color kClinicRoof = Color::FromBytes(96, 125, 139);
inline constexpr Color kMedicCoat = Color::FromBytes(236, 239, 241);
inline constexpr Color kMedicCross = Color::FromBytes(67, 160, 71);

// Gulls: white, dark wing tips.
inline constexpr Color kGull = Color::FromBytes(250, 250, 250);
inline constexpr Color kGullTips = Color::FromBytes(55, 71, 79);

// Sharks: a long navy shadow under the surface and a slate fin cutting it, foam at the fin; none
// of the signal colours. The trap: a cage of pale rope on dark floats, its door in the fin's slate.
inline constexpr Color kSharkShadow = Color::FromBytes(0x22, 0x3E, 0x5A);
inline constexpr Color kSharkBelly = Color::FromBytes(0x4F, 0x6D, 0x86);
// Shark areas: the water darkened inside a dashed pale edge, ringed by slate buoys with a white fin.
inline constexpr Color kSharkAreaTint = Color::FromBytes(0x0B, 0x25, 0x45, 0x48);
inline constexpr Color kSharkAreaEdge = Color::FromBytes(0xEC, 0xEF, 0xF1, 0xA0);
// A trap's site at sea from the start: a raft of pale planks on white floats, darker seams.
inline constexpr Color kRaftPlank = Color::FromBytes(0xD7, 0xCC, 0xC8);
inline constexpr Color kRaftSeam = Color::FromBytes(0x79, 0x55, 0x48);
inline constexpr Color kSharkFin = Color::FromBytes(0x37, 0x47, 0x4F);
inline constexpr Color kFinFoam = Color::FromBytes(236, 248, 252, 200);
inline constexpr Color kCaughtShark = Color::FromBytes(0x45, 0x5A, 0x64);
inline constexpr Color kTrapNet = Color::FromBytes(0xEC, 0xEF, 0xF1, 0xE6);
inline constexpr Color kTrapFloat = Color::FromBytes(0x26, 0x32, 0x38);
inline constexpr Color kTrapWater = Color::FromBytes(0x0D, 0x47, 0xA1, 0x70);

// The interface: near-black panels, white text.
inline constexpr Color kPanel = Color::FromBytes(0x26, 0x32, 0x38, 0xD9);
inline constexpr Color kPanelText = Color::FromBytes(0xFF, 0xFF, 0xFF);
inline constexpr Color kIndicator = Color::FromBytes(0x26, 0x32, 0x38, 0xE6);
inline constexpr Color kIndicatorRim = Color::FromBytes(0xFF, 0xFF, 0xFF);
inline constexpr Color kIndicatorFill = Color::FromBytes(0xFF, 0x52, 0x52);
inline constexpr Color kIndicatorDrowned = Color::FromBytes(0x90, 0xA4, 0xAE);
// A shark's victim: a white badge with a slate fin, the alarm's red running round under the fin
// while the shark closes in, all red once it holds the swimmer; the help bubble's text is grey on
// white and white on red.
inline constexpr Color kSharkIndicator = Color::FromBytes(0xFF, 0xFF, 0xFF);
inline constexpr Color kSharkIndicatorFill = Color::FromBytes(0xFF, 0x52, 0x52);
inline constexpr Color kSharkSeized = Color::FromBytes(0xFF, 0x52, 0x52);
inline constexpr Color kStickFill = Color::FromBytes(0xFF, 0xFF, 0xFF, 0x18);
inline constexpr Color kStickRing = Color::FromBytes(0xFF, 0xFF, 0xFF, 0x55);
inline constexpr Color kStickKnob = Color::FromBytes(0xFF, 0xFF, 0xFF, 0x50);
inline constexpr Color kTitle = Color::FromBytes(255, 244, 214);
inline constexpr Color kSubtitle = Color::FromBytes(220, 240, 255);
inline constexpr Color kTitleSea = Color::FromBytes(0x1E, 0x88, 0xE5);
// The settings menu: the play field dimmed under a solid window, a slate button and the
// sea-blue default one (Enter).
inline constexpr Color kMenuBackdrop = Color::FromBytes(0x0B, 0x14, 0x1A, 0x99);
inline constexpr Color kMenuWindow = Color::FromBytes(0x26, 0x32, 0x38);
inline constexpr Color kMenuButton = Color::FromBytes(0x54, 0x6E, 0x7A);
inline constexpr Color kMenuDefaultButton = Color::FromBytes(0x1E, 0x88, 0xE5);
// The shop and the booster panel: the window a solid panel over a dimmed beach, rows a shade
// lighter, green buy buttons as on the information card, the open tab light on dark.
inline constexpr Color kPanelSolid = Color::FromBytes(0x26, 0x32, 0x38);
inline constexpr Color kBackdrop = Color::FromBytes(0x10, 0x1A, 0x20, 0x8C);
inline constexpr Color kRow = Color::FromBytes(0xFF, 0xFF, 0xFF, 0x16);
inline constexpr Color kTab = Color::FromBytes(0x37, 0x47, 0x4F);
inline constexpr Color kTabOpen = Color::FromBytes(0xEC, 0xEF, 0xF1);
inline constexpr Color kBuy = Color::FromBytes(0x43, 0xA0, 0x47);
// "Can act": what the wallet can pay for now, green as the buy buttons; what it cannot, greyed.
inline constexpr Color kCanAct = Color::FromBytes(0x9C, 0xE6, 0x8E);
inline constexpr Color kCannotAct = Color::FromBytes(0x90, 0xA4, 0xAE);
inline constexpr Color kOwned = Color::FromBytes(0xA5, 0xD6, 0xA7);
inline constexpr Color kSubtleText = Color::FromBytes(0xB0, 0xBE, 0xC5);
inline constexpr Color kHeroBadge = Color::FromBytes(0x5C, 0x6B, 0xC0);
inline constexpr Color kBadge = Color::FromBytes(0x26, 0x32, 0x38, 0xF2);
inline constexpr Color kBoosterFace = Color::FromBytes(0x37, 0x47, 0x4F);
// Over a booster button: covers it while it cannot be cast, sweeps round while it runs.
inline constexpr Color kBoosterFiller = Color::FromBytes(0x10, 0x1A, 0x20, 0xA6);
inline constexpr Color kSpeedBolt = Color::FromBytes(0x80, 0xDE, 0xEA);
inline constexpr Color kPowerWeight = Color::FromBytes(0xB3, 0x9D, 0xDB);

}  // namespace tw::content::palette

// Sizes of the shapes, in world units, so the figures keep their proportions in one place.
namespace tw::content::shapes {

inline constexpr float kLifeguardBody = 1.7f;  // larger than a swimmer's
inline constexpr float kSwimmerBody = 1.2f;
inline constexpr float kSwimmerHead = 0.55f;
inline constexpr float kAlarmRing = 2.3f;
inline constexpr float kDrownedHalo = 1.9f;
inline constexpr float kCoin = 0.8f;
inline constexpr float kLimitBuoySpacing = 6.0f;
inline constexpr float kClosedHatchSpacing = 3.0f;
inline constexpr float kClosedBuoySpacing = 5.0f;
inline constexpr float kSharkBuoy = 1.3f;
inline constexpr float kSharkBuoySpacing = 7.0f;

}  // namespace tw::content::shapes

// Names of the pictures the window host paints for sprite shapes and interface images.
namespace tw::content::sprites {

inline constexpr const char* kUmbrella = "umbrella";
inline constexpr const char* kTowel = "towel";
inline constexpr const char* kPalm = "palm";
inline constexpr const char* kPadlock = "padlock";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kBuoy = "buoy";
// A shark from above (body with pectoral fins, the tail apart so it can sway, the dorsal fin with
// its wake) and the buoy that marks a shark area.
inline constexpr const char* kSharkBody = "shark_body";
inline constexpr const char* kSharkTail = "shark_tail";
inline constexpr const char* kSharkDorsal = "shark_dorsal";
inline constexpr const char* kSharkBuoy = "shark_buoy";
// Interface: the indicators' round badge and their arrow at the screen's edge.
inline constexpr const char* kIndicatorBadge = "indicator_badge";
inline constexpr const char* kIndicatorArrow = "indicator_arrow";
inline constexpr const char* kIndicatorSwimmer = "indicator_swimmer";
// A shark's victim: a light badge with a slate rim, a fin, and the help bubble white or red.
inline constexpr const char* kIndicatorBadgeLight = "indicator_badge_light";
inline constexpr const char* kIndicatorFin = "indicator_fin";
inline constexpr const char* kHelpBackWhite = "help_back_white";
inline constexpr const char* kHelpBackRed = "help_back_red";
inline constexpr const char* kPanel = "panel";
// The first-time drag hint's hand, a finger pressing down.
inline constexpr const char* kHand = "hand";
// The boosters' pictures (the shop, the booster panel, the information card) and the disc a
// round filler sweeps.
inline constexpr const char* kBoosterLifebuoy = "booster_lifebuoy";
inline constexpr const char* kBoosterSpeed = "booster_speed";
inline constexpr const char* kBoosterPower = "booster_power";
inline constexpr const char* kDisc = "disc";

}  // namespace tw::content::sprites
