// Colours, the order of material calls, and when meshes and primitives change material
// and lighting.
#include <gtest/gtest.h>

#include "anim8or/DefaultMaterial.h"
#include "anim8or/Drawing.h"
#include "tests/drawing/RecordingTarget.h"
#include "tests/drawing/SceneBuilders.h"

namespace {
using Calls = std::vector<std::string>;

// The calls ApplyMaterial sends, in this order: lighting and light 0 switched on, then the
// ambient, diffuse, specular and emission colours. The tests expect this whole run before each
// begin that sets a material.
const Calls kApply = {"lighting on", "light0 on", "material ambient", "material diffuse", "material specular",
                      "material emission"};

// The calls between the first "arrays" and "end-draw" that are not "load" or "end".
Calls StateAndBegins(const TRecordingTarget& target) {
  Calls result;
  // rfind(prefix, 0) == 0 tests for a prefix, so every "enable …" and "disable …" call is dropped
  // along with the named bookkeeping calls. What is left is the material runs and the "begin"
  // calls, in order.
  for (const std::string& call : target.Calls)
    if (call != "load" && call != "end" && call != "arrays" && call != "begin-draw" && call != "end-draw" &&
        call.rfind("enable ", 0) != 0 && call.rfind("disable ", 0) != 0)
      result.push_back(call);
  return result;
}

// Concat joins expected runs in the order given. For example, Concat({kApply, {"begin quads"}}) is
// kApply's six calls followed by "begin quads".
Calls Concat(std::initializer_list<Calls> parts) {
  Calls result;
  for (const Calls& part : parts) result.insert(result.end(), part.begin(), part.end());
  return result;
}

// The diffuse colour of each material applied, in order.
std::vector<std::array<float, 4>> Diffuses(const TRecordingTarget& target) {
  std::vector<std::array<float, 4>> result;
  for (const TRecordedMaterial& m : target.Materials)
    if (m.Parameter == TMaterialParameter::Diffuse) result.push_back(m.Rgba);
  return result;
}

// kGrey is derived through ColorToRGBA from DefaultMaterial itself, so the expected fallback
// colour follows any change to the default surface.
const std::array<float, 4> kRed = {1, 0, 0, 1}, kGreen = {0, 1, 0, 1};
const std::array<float, 4> kGrey = ColorToRGBA(DefaultMaterial().Surface.Diffuse);
}  // namespace

TEST(MaterialDrawing, ColorToRGBAScalesBytesByFactorOver255) {
  struct TCase {
    TRgb Rgb;
    float Factor;
    std::array<float, 4> Rgba;
  };
  // Expected values are worked in double from the float factor and then rounded to float, so
  // EXPECT_EQ compares exactly. For example, 255 128 0 at 0.5 gives 0.5, 128*0.5/255 and 0. Alpha
  // stays 1 in every case, even at factor 0.
  const TCase cases[] = {
      {{255, 255, 255}, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
      {{255, 128, 0}, 0.5f, {0.5f, float(128 * 0.5 / 255.0), 0.0f, 1.0f}},
      {{224, 224, 224}, 0.7f, {float(224 * double(0.7f) / 255.0), float(224 * double(0.7f) / 255.0),
                               float(224 * double(0.7f) / 255.0), 1.0f}},
      {{10, 20, 30}, 0.0f, {0.0f, 0.0f, 0.0f, 1.0f}},
  };
  for (const TCase& c : cases) {
    TMaterialDef def;
    def.Rgb = c.Rgb;
    def.Factor = c.Factor;
    EXPECT_EQ(ColorToRGBA(def), c.Rgba) << int(c.Rgb.R) << " " << c.Factor;
  }
}

TEST(MaterialDrawing, ApplyMaterialSwitchesLightingOnThenSetsFourColours) {
  TMaterial material;
  material.Surface.Ambiant = {{255, 0, 0}, 1.0f, "", 0, 0};
  material.Surface.Diffuse = {{0, 255, 0}, 1.0f, "", 0, 0};
  material.Surface.Specular = {{0, 0, 255}, 1.0f, "", 0, 0};
  material.Surface.Emissive = {{255, 255, 255}, 0.5f, "", 0, 0};
  // Surface.Rgb is set to a value none of the four expected colours use; it must reach no material
  // call.
  material.Surface.Rgb = {9, 9, 9};  // not a lighting colour
  TRecordingTarget target;
  TRenderContext rc;
  rc.Target = &target;
  ApplyMaterial(rc, material);
  EXPECT_EQ(target.Calls, kApply);
  ASSERT_EQ(target.Materials.size(), 4u);
  EXPECT_EQ(target.Materials[0].Rgba, (std::array<float, 4>{1, 0, 0, 1}));
  EXPECT_EQ(target.Materials[1].Rgba, (std::array<float, 4>{0, 1, 0, 1}));
  EXPECT_EQ(target.Materials[2].Rgba, (std::array<float, 4>{0, 0, 1, 1}));
  // The emission is 255 at factor 0.5, which is 255*0.5/255 = 0.5 on each channel.
  EXPECT_EQ(target.Materials[3].Rgba, (std::array<float, 4>{0.5f, 0.5f, 0.5f, 1}));
}

TEST(MaterialDrawing, TheDefaultMaterialIsALitMidGrey) {
  const TSurface& s = DefaultMaterial().Surface;
  // This is 224 at factor 0.7, about 0.615. Ambient uses the same byte at 0.3, specular is 255 at
  // 0.2 (0.2), and emission is black.
  const float grey = float(224 * double(0.7f) / 255.0);
  EXPECT_EQ(kGrey, (std::array<float, 4>{grey, grey, grey, 1}));
  EXPECT_EQ(ColorToRGBA(s.Ambiant)[0], float(224 * double(0.3f) / 255.0));
  EXPECT_EQ(ColorToRGBA(s.Specular)[0], float(255 * double(0.2f) / 255.0));
  EXPECT_EQ(ColorToRGBA(s.Emissive), (std::array<float, 4>{0, 0, 0, 1}));
}

// A primitive without a material (the modeller's " -- default --" is never defined in a
// file) is lit with the default material.
TEST(MaterialDrawing, PrimitivesSetUpTheirMaterialBeforeEmitting) {
  TAni8File file;
  TMaterial* red = file.Materials.Add(MakeMaterial(255, 0, 0));
  TObject3D& object = AddObject(file);
  object.Components.Add(MakeCube(1, 1, 1));
  auto* sphere = static_cast<TSphere*>(object.Components.Add(MakeSphere(3, 1)));
  sphere->Material = red;
  object.Components.Add(MakeCylinder(3, 0));
  TRecordingTarget target;
  RenderScene(file, target);
  // The cube and the cylinder have no material and get grey; the sphere gets red. Each primitive
  // applies its material once before its begins, so the cylinder's two polygons share one run.
  EXPECT_EQ(target.Faults, Calls{});
  EXPECT_EQ(StateAndBegins(target), Concat({kApply,
                                            {"begin quads"},
                                            kApply,
                                            {"begin strip"},
                                            kApply,
                                            {"begin polygon", "begin polygon"}}));
  EXPECT_EQ(Diffuses(target), (std::vector<std::array<float, 4>>{kGrey, kRed, kGrey}));
}

// A face that selects no resolved entry gets the default material; it no longer keeps
// what the face before it applied.
TEST(MaterialDrawing, MeshFacesChangeMaterialWhenTheirIndexChanges) {
  TAni8File file;
  TMaterial* red = file.Materials.Add(MakeMaterial(255, 0, 0));
  TMaterial* green = file.Materials.Add(MakeMaterial(0, 255, 0));
  TObject3D& object = AddObject(file);
  // Entries: red, unresolved, green. Faces select 0 0 1 7 -1 2 2 0.
  auto mesh = MakeMesh(3, std::vector<std::vector<int32_t>>(8, {0, 1, 2}), {0, 0, 1, 7, -1, 2, 2, 0});
  mesh->MaterialList = {{"red", red}, {"missing", nullptr}, {"green", green}};
  TMesh* drawn = static_cast<TMesh*>(object.Components.Add(std::move(mesh)));
  TRecordingTarget target;
  RenderScene(file, target);
  const Calls polygon = {"begin polygon"};
  const Calls expected = Concat({kApply, polygon, polygon, kApply, polygon, kApply, polygon, kApply, polygon, kApply,
                                 polygon, polygon, kApply, polygon});
  EXPECT_EQ(StateAndBegins(target), expected);
  EXPECT_EQ(Diffuses(target), (std::vector<std::array<float, 4>>{kRed, kGrey, kGrey, kGrey, kGreen, kRed}));
  // CurrentMaterial is left at the last face's index, 0.
  EXPECT_EQ(drawn->CurrentMaterial, 0);

  // Every draw starts afresh: the first face applies its material again.
  TRecordingTarget again;
  // The result is identical even though CurrentMaterial is already 0 from the last draw. The first
  // face, which selects 0, still applies red.
  RenderScene(file, again);
  EXPECT_EQ(StateAndBegins(again), expected);
}

TEST(MaterialDrawing, AMeshWithoutUsableMaterialsIsLitWithTheDefaultMaterial) {
  TAni8File file;
  TObject3D& object = AddObject(file);
  // There is no MaterialList, so indices -1 and 3 both fall back to grey. Grey is applied twice
  // because the index changes between the faces.
  auto mesh = MakeMesh(3, {{0, 1, 2}, {0, 1, 2}}, {-1, 3});
  object.Components.Add(std::move(mesh));
  TRecordingTarget target;
  RenderScene(file, target);
  EXPECT_EQ(StateAndBegins(target), Concat({kApply, {"begin polygon"}, kApply, {"begin polygon"}}));
  EXPECT_EQ(Diffuses(target), (std::vector<std::array<float, 4>>{kGrey, kGrey}));
}
