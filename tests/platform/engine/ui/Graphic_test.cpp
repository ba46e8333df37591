// Images and texts: the fill kept in [0, 1], text and colour, and the assets
// they show (shared materials, comparable pictures).

#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/Texture2D.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

// Components are made on live objects and read back straight after each setter, so these tests
// need no frames to run. The pictures and materials are plain values handed to the components; a
// material value refers to state that its copies share, while sprites and textures are compared by
// content.
class GraphicTest : public EngineTest {};

TEST_F(GraphicTest, FillAmountStaysInTheUnitRange) {
  Image* image = GameObject::Create("Fill")->AddComponent<Image>();
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float input, expected;
  };
  // The order matters, because one image serves all the cases: NaN is ignored, so it must leave
  // the 0.7 set just before it. The infinities are clamped like other numbers, to 1 and 0.
  const Case cases[] = {{0.4f, 0.4f},          {-0.1f, 0}, {1.1f, 1}, {0.7f, 0.7f},
                        {std::nanf(""), 0.7f}, {inf, 1},   {-inf, 0}};
  for (const Case& c : cases) {
    image->setFillAmount(c.input);
    EXPECT_FLOAT_EQ(image->fillAmount(), c.expected) << c.input;
  }
}

TEST_F(GraphicTest, TextAndColour) {
  GameObject* o = GameObject::Create("Counter");
  Text* text = o->AddComponent<Text>();
  EXPECT_EQ(text->text(), "");
  EXPECT_EQ(text->color(), Text::kDefaultColor);
  EXPECT_EQ(text->fontSize(), 14);
  EXPECT_EQ(text->alignment(), TextAnchor::UpperLeft);
  const std::string caption = "3/10";
  text->setText(caption);
  text->setColor(Color::red());
  EXPECT_EQ(text->text(), "3/10");
  EXPECT_EQ(text->color(), Color::red());
  // Found as a graphic, as fades find them.
  ASSERT_EQ(o->GetComponent<Graphic>(), text);
  // Set through the base type and read back through Text, which shows that both work on one
  // colour. Only the alpha differs from the red set above.
  o->GetComponent<Graphic>()->setColor(Color(1, 0, 0, 0.5f));
  EXPECT_FLOAT_EQ(text->color().a, 0.5f);
  EXPECT_EQ(GameObject::Create("I")->AddComponent<Image>()->color(), Color::white());
}

TEST_F(GraphicTest, AMaterialIsSharedByEveryHolderAndACloneIsNot) {
  // Const covers the handle only: the setters can still be called on it, and they change the state
  // behind it.
  const Material gun("GunMaterial");
  Image* a = GameObject::Create("A")->AddComponent<Image>();
  Image* b = GameObject::Create("B")->AddComponent<Image>();
  a->setMaterial(gun);
  b->setMaterial(gun);
  // Written through one image, then read through the other image and through gun, so setMaterial
  // must not have made a private copy.
  a->material().setRenderQueue(3001);
  a->material().SetFloat("_Rotation", 45);
  EXPECT_EQ(b->material().renderQueue(), 3001);
  EXPECT_FLOAT_EQ(gun.GetFloat("_Rotation"), 45);
  EXPECT_EQ(a->material(), b->material());

  // Clone takes the name along but gets state of its own: 3000 in the copy leaves 3001 in gun.
  // Code that wants to change one holder alone has to clone first.
  const Material copy = gun.Clone();
  copy.setRenderQueue(3000);
  EXPECT_EQ(gun.renderQueue(), 3001);
  EXPECT_FALSE(copy == gun);
  EXPECT_EQ(copy.name(), "GunMaterial");

  const Material none;  // reads defaults, ignores writes
  none.setRenderQueue(1);
  EXPECT_EQ(none.renderQueue(), Material::kDefaultRenderQueue);
}

TEST_F(GraphicTest, PicturesCompareByNameAndSize) {
  // The two sides are built separately, so equality cannot rest on identity. A different size, a
  // different name or an empty picture on one side is enough to make them unequal.
  EXPECT_EQ(Sprite("Avatar3", {128, 128}), Sprite("Avatar3", {128, 128}));
  EXPECT_FALSE(Sprite("Avatar3", {128, 128}) == Sprite("Avatar3", {64, 64}));
  EXPECT_FALSE(Sprite() == Sprite("Avatar3", {128, 128}));
  EXPECT_EQ(Sprite(), Sprite());
  EXPECT_EQ(Texture2D("Crosshair", 64, 64), Texture2D("Crosshair", 64, 64));
  EXPECT_FALSE(Texture2D("Crosshair", 64, 64) == Texture2D("Scope", 64, 64));

  Image* avatar = GameObject::Create("Avatar")->AddComponent<Image>();
  EXPECT_FALSE(avatar->sprite());
  avatar->setSprite(Sprite("Avatar3", {128, 128}));
  EXPECT_EQ(avatar->sprite().name(), "Avatar3");
  // The rectangle starts at the origin and gets its extent from the size given to the sprite.
  EXPECT_EQ(avatar->sprite().rect(), Rect(0, 0, 128, 128));
}

}  // namespace
}  // namespace hunt::test
