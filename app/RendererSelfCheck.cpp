/*
 * Fills a scene with a fixed set of objects: a camera, flat world shapes, a rope line, a particle
 * effect, a price sign in the world and a canvas of interface elements. Two small helpers create
 * an object and hand its placement to the content builders, and the rest is set directly on the
 * returned components. Objects are only added and nothing is cleared first, so a second call on
 * the same scene adds a second set.
 */
#include "app/RendererSelfCheck.h"

#include "content/ShapeBuild.h"
#include "content/UiBuild.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/presentation/Camera.h"
#include "platform/presentation/LineRenderer.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/presentation/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace tw::app {
namespace {

ShapeRenderer& Shape(Scene& scene, const char* name, Vec3 at, ShapeKind kind, Vec2 size, Color color, int order) {
  GameObject& o = scene.CreateObject(name);
  o.transform().SetPosition(at);
  return content::AddShape(o, kind, size, color, order);
}

// The four Vec2 arguments come in another order than AddRect takes them: pivot is third here and
// last there. As they share one type, a swapped pair would still compile and merely misplace the
// element.
RectTransform& Ui(Scene& scene, const char* name, GameObject& parent, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 at) {
  return content::AddRect(scene.CreateObject(name, &parent), anchor, size, at, pivot);
}

}  // namespace

void BuildRendererSelfCheckScene(Scene& scene) {
  GameObject& cam = scene.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 30, 0});
  cam.AddComponent<Camera>().orthographicSize = 12;

  // Sand in the upper half, the sea below it, a shark area ring in the water.
  Shape(scene, "sand", {0, 0, 6}, ShapeKind::Rect, {14, 12}, Color::FromBytes(236, 214, 160), -10);
  Shape(scene, "shallows", {0, 0, -0.5f}, ShapeKind::Rect, {14, 1}, Color::FromBytes(120, 200, 220), -9);
  // The ring, the swimmer, the splash and the last point of the rope share the position (-2.5, 0,
  // -7). Move them together, or the picture no longer fits.
  Shape(scene, "shark area", {-2.5f, 0, -7}, ShapeKind::Ring, {5, 5}, Color(1, 0.3f, 0.2f, 0.8f), 0).ringThickness =
      0.2f;
  Shape(scene, "swimmer", {-2.5f, 0, -7}, ShapeKind::Circle, {0.9f, 0.9f}, Color::FromBytes(250, 120, 160), 5);
  Shape(scene, "lifeguard", {1.5f, 0, -3}, ShapeKind::Circle, {1.2f, 1.2f}, Color::FromBytes(220, 40, 40), 10);
  // The reference is kept because the bar is turned afterwards and then serves as the parent of
  // the price.
  auto& hut = Shape(scene, "bar", {3, 0, 6}, ShapeKind::Rect, {3, 2}, Color::FromBytes(150, 90, 50), 1);
  hut.transform().SetRotation(Quat::Euler(0, 30, 0));
  Shape(scene, "palm", {-4, 0, 8}, ShapeKind::Sprite, {1.5f, 1.5f}, Color::FromBytes(60, 160, 70), 2).spriteName =
      "palm";

  GameObject& rope = scene.CreateObject("rope");
  auto& line = rope.AddComponent<LineRenderer>();
  // The rope runs from the lifeguard's position to the swimmer's, and its middle point lies
  // exactly halfway. Its draw order of 6 falls between the swimmer's 5 and the lifeguard's 10.
  line.SetPositions({{1.5f, 0, -3}, {-0.5f, 0, -5}, {-2.5f, 0, -7}});
  line.width = 0.15f;
  line.color = Color::FromBytes(250, 250, 250);
  line.drawOrder = 6;

  GameObject& splash = scene.CreateObject("splash");
  splash.transform().SetPosition({-2.5f, 0, -7});
  auto& fx = splash.AddComponent<ParticleEffect>();
  fx.burstCount = 24;
  fx.emissionRate = 30;
  fx.lifetime = 3;
  fx.startSpeed = 1.5f;
  fx.startSize = 0.25f;
  // The cap is below what the other numbers ask for: a burst of 24 plus 30 a second reaches 64
  // after about 1.3 s, well within the lifetime of 3.
  fx.maxParticles = 64;
  fx.color = Color(1, 1, 1, 0.9f);

  // A price over the bar, in the world.
  GameObject& price = scene.CreateObject("price", &hut.gameObject());
  // The position is relative to the bar, so the sign follows the bar's place and its 30 degree
  // turn.
  price.transform().SetLocalPosition({0, 2, 0});
  auto& priceRect = price.AddComponent<RectTransform>();
  priceRect.sizeDelta = {200, 80};
  price.AddComponent<Image>().color = Color(0, 0, 0, 0.5f);
  auto& priceText = price.AddComponent<Label>();
  priceText.SetText("250 <sprite name=coin>");
  priceText.fontSize = 48;

  // The overlay: a top bar with the balance, a drowning timer and a shop button.
  GameObject& canvas = content::MakeCanvas(scene, "Canvas");
  // Anchor and pivot are equal, so the offset is measured between matching points of the bar and
  // the canvas: top centre to top centre, moved by -10.
  RectTransform& bar = Ui(scene, "top bar", canvas, {0.5f, 1}, {0.5f, 1}, {520, 70}, {0, -10});
  bar.gameObject().AddComponent<Image>().color = Color(0.1f, 0.15f, 0.25f, 0.85f);
  RectTransform& money = Ui(scene, "money", bar.gameObject(), {0, 0.5f}, {0, 0.5f}, {300, 60}, {16, 0});
  auto& moneyText = money.gameObject().AddComponent<Label>();
  moneyText.SetText("<sprite name=coin> 1 250  <color=#7CFC00>+25</color>");
  moneyText.alignment = TextAlignment::Left;
  moneyText.fontSize = 34;

  RectTransform& timer = Ui(scene, "timer", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {90, 90}, {-120, -130});
  auto& timerImage = timer.gameObject().AddComponent<Image>();
  timerImage.type = ImageType::Filled;
  timerImage.fillMethod = FillMethod::Radial360;
  timerImage.fillOrigin = 2;
  timerImage.SetFillAmount(0.7f);
  timerImage.color = Color::FromBytes(255, 80, 60, 220);

  RectTransform& fill = Ui(scene, "capacity", canvas, {0.5f, 0}, {0.5f, 0}, {300, 24}, {0, 140});
  auto& fillBack = fill.gameObject().AddComponent<Image>();
  fillBack.color = Color(0, 0, 0, 0.4f);
  // The fill has the same size and centre as its parent, so the 0.6 left unfilled shows the
  // parent's translucent black.
  RectTransform& fillBar = Ui(scene, "capacity fill", fill.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 24}, {0, 0});
  auto& fillImage = fillBar.gameObject().AddComponent<Image>();
  fillImage.type = ImageType::Filled;
  fillImage.SetFillAmount(0.4f);
  fillImage.color = Color::FromBytes(80, 200, 255);

  RectTransform& shop = Ui(scene, "shop button", canvas, {1, 0}, {1, 0}, {160, 70}, {-20, 30});
  shop.gameObject().AddComponent<Image>().color = Color::FromBytes(255, 170, 0);
  shop.gameObject().AddComponent<Button>();
  RectTransform& shopLabel = Ui(scene, "shop label", shop.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {160, 70}, {0, 0});
  auto& shopText = shopLabel.gameObject().AddComponent<Label>();
  shopText.SetText("<b>SHOP</b>");
  shopText.color = Color::FromBytes(60, 30, 0);

  RectTransform& locked = Ui(scene, "locked button", canvas, {0, 0}, {0, 0}, {160, 70}, {20, 30});
  // Size and image colour equal those of the shop button, so a difference in tint between the two
  // points to `interactable`.
  locked.gameObject().AddComponent<Image>().color = Color::FromBytes(255, 170, 0);
  locked.gameObject().AddComponent<Button>().interactable = false;
}

}  // namespace tw::app
